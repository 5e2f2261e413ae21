#pragma once
// Creates the object that talks to the social-network SDK: "[Analytics]" at the origin with a
// SocialSdkAnalytics, kept across scene loads. Runs once, before the first scene
// (AnalyticsStartUp).
namespace loam::game::Brindle::Analytics::Helpers {

class AnalyticsInitializer {
public:
    static constexpr const char* kObjectName = "[Analytics]";
    static void Init();
};

}  // namespace loam::game::Brindle::Analytics::Helpers
