/*
 * Holds the two service objects in one function-local static and hands out references to them,
 * creating a default when a slot is empty. Access and installation first tie the slots to the
 * current engine, whose teardown calls Reset.
 */
#include "engine/services/Services.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/services/QueuedEventAnalytics.h"
#include "engine/services/RecordingSocialSdk.h"

namespace loam {
namespace {

struct Installed {
    std::unique_ptr<EventAnalyticsService> analytics;
    std::unique_ptr<SocialSdk> social;
    Engine* resetRegistered = nullptr;
};

Installed& State() {
    static Installed state;
    return state;
}

// Services belong to one engine: they go when it is torn down.
void ResetWithEngine() {
    Installed& s = State();
    Engine* engine = Engine::CurrentOrNull();
    // One callback per engine is enough; with no engine, registration is left to a later call.
    if (!engine || s.resetRegistered == engine) return;
    s.resetRegistered = engine;
    engine->OnTeardown([] { Services::Reset(); });
}

}  // namespace

EventAnalyticsService& Services::EventAnalytics() {
    ResetWithEngine();
    Installed& s = State();
    if (!s.analytics)
        s.analytics = std::make_unique<QueuedEventAnalytics>(
            QueuedEventAnalytics::DefaultQueuePath(Application::PersistentDataPath()));
    return *s.analytics;
}

SocialSdk& Services::Social() {
    ResetWithEngine();
    Installed& s = State();
    if (!s.social) s.social = std::make_unique<RecordingSocialSdk>();
    return *s.social;
}

void Services::InstallEventAnalytics(std::unique_ptr<EventAnalyticsService> service) {
    ResetWithEngine();
    // Destroys the previous service, so references to it end here; after installing null, the next
    // EventAnalytics() creates the default again.
    State().analytics = std::move(service);
}

void Services::InstallSocialSdk(std::unique_ptr<SocialSdk> sdk) {
    ResetWithEngine();
    State().social = std::move(sdk);
}

void Services::Reset() {
    Installed& s = State();
    s.analytics.reset();
    s.social.reset();
    // Cleared so that a later engine registers again, even one at the same address.
    s.resetRegistered = nullptr;
}

}  // namespace loam
