/*
 * Fills the service's configuration and activates it in a single call.
 */
#include "game/analytics/AnalyticsServiceActivator.h"

#include "engine/services/Services.h"

#ifndef LOAM_ANALYTICS_API_KEY
#error "LOAM_ANALYTICS_API_KEY is set by game/analytics/CMakeLists.txt"
#endif

namespace loam::game::Brindle::Analytics::Helpers {

void AnalyticsServiceActivator::Activate() {
    EventAnalyticsConfig config;
    config.apiKey = LOAM_ANALYTICS_API_KEY;
    // IsFirstLaunch() is constantly true, so this flag is false on every run.
    config.handleFirstActivationAsUpdate = !IsFirstLaunch();
    Services::EventAnalytics().Activate(config);
}

}  // namespace loam::game::Brindle::Analytics::Helpers
