/*
 * Puts the SDK component on a new object in the running engine's scene. Each call creates another
 * object, so running once is left to the caller.
 */
#include "game/analytics/AnalyticsInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/SocialSdkAnalytics.h"

namespace loam::game::Brindle::Analytics::Helpers {

void AnalyticsInitializer::Init() {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there is no scene to hold the object.
    if (!engine) {
        ::loam::Log::Error("AnalyticsInitializer.Init needs a running engine");
        return;
    }
    GameObject* object = engine->scene().CreateObject(kObjectName);
    object->transform().SetPosition(Vector3{0, 0, 0});
    object->AddComponent<SocialSdkAnalytics>();
    object->dontDestroyOnLoad = true;
}

}  // namespace loam::game::Brindle::Analytics::Helpers
