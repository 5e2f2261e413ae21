#pragma once
// The outside services of the running engine. Each is the stand-in of this repository until
// another implementation is installed (a real sender on a device build, a fake in a test):
//   event analytics  QueuedEventAnalytics: events go to a durable queue file in the data directory
//   social SDK       RecordingSocialSdk: initialisation and app activations are counted
// The stand-ins are made at first use, in the persistent data directory of that moment. Everything
// installed is dropped when the Engine is torn down, so each test starts with fresh stand-ins.
// Main thread.
#include <memory>

#include "engine/services/EventAnalyticsService.h"
#include "engine/services/SocialSdk.h"

namespace loam {

class Services {
public:
    static EventAnalyticsService& EventAnalytics();
    static SocialSdk& Social();

    static void InstallEventAnalytics(std::unique_ptr<EventAnalyticsService> service);
    static void InstallSocialSdk(std::unique_ptr<SocialSdk> sdk);
    // Drops every installed service now (also done at engine teardown).
    static void Reset();
};

}  // namespace loam
