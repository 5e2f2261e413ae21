#pragma once
// Activates the event-analytics service once, before the first scene (AnalyticsStartUp), with the
// API key of the build (the CMake setting LOAM_ANALYTICS_API_KEY). The key is never logged.
namespace loam::game::Brindle::Analytics::Helpers {

class AnalyticsServiceActivator {
public:
    static void Activate();

private:
    // The service is told that the first activation is no update of an older install.
    static bool IsFirstLaunch() { return true; }
};

}  // namespace loam::game::Brindle::Analytics::Helpers
