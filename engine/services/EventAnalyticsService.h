#pragma once
// The event-analytics service as the game sees it: activated once with its configuration, then
// handed events (a name and the parameters as the text of one JSON object). The service keeps its
// own queue and transport; the caller never waits for a delivery and is told nothing back.
// Main thread.
#include <string>
#include <string_view>

namespace loam {

struct EventAnalyticsConfig {
    // The service's API key: a secret. Implementations never log it, never write it to a file.
    std::string apiKey;
    // Treat the first activation on this device as an update of an existing install.
    bool handleFirstActivationAsUpdate = false;
};

class EventAnalyticsService {
public:
    virtual ~EventAnalyticsService() = default;
    virtual void Activate(const EventAnalyticsConfig& config) = 0;
    virtual bool activated() const = 0;
    // Takes the event over; events reported before the activation are kept as well.
    virtual void ReportEvent(std::string_view eventName, std::string_view jsonParameters) = 0;
};

}  // namespace loam
