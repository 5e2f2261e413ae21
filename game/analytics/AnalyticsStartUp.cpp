/*
 * Runs the two analytics start-up steps once per engine.
 */
#include "game/analytics/AnalyticsStartUp.h"

#include "engine/core/Engine.h"
#include "game/analytics/AnalyticsInitializer.h"
#include "game/analytics/AnalyticsServiceActivator.h"

namespace loam::game {

void RunAnalyticsStartUp() {
    static Engine* doneFor = nullptr;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || doneFor == engine) return;
    doneFor = engine;
    // A later engine could be allocated at the same address and would be taken for one already
    // served.
    engine->OnTeardown([] { doneFor = nullptr; });
    Brindle::Analytics::Helpers::AnalyticsServiceActivator::Activate();
    Brindle::Analytics::Helpers::AnalyticsInitializer::Init();
}

}  // namespace loam::game
