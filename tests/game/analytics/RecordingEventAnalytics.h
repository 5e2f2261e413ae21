#pragma once
// A test's event-analytics service: keeps the configuration and every event in memory and, when
// given one, forwards them to the local queue so that tests can also check the file.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/EventAnalyticsService.h"
#include "engine/services/QueuedEventAnalytics.h"

namespace loam::test {

struct ReportedEvent {
    std::string name;
    std::string payload;
    bool operator==(const ReportedEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ReportedEvent& e) {
    return os << e.name << " " << e.payload;
}

class RecordingEventAnalytics : public EventAnalyticsService {
public:
    explicit RecordingEventAnalytics(std::unique_ptr<QueuedEventAnalytics> forwardTo = nullptr)
        : forward_(std::move(forwardTo)) {}
    void Activate(const EventAnalyticsConfig& c) override {
        ++activations;
        config = c;
        if (forward_) forward_->Activate(c);
    }
    bool activated() const override { return activations > 0; }
    void ReportEvent(std::string_view eventName, std::string_view jsonParameters) override {
        events.push_back({std::string(eventName), std::string(jsonParameters)});
        if (forward_) forward_->ReportEvent(eventName, jsonParameters);
    }
    QueuedEventAnalytics* forwarded() { return forward_.get(); }

    int activations = 0;
    EventAnalyticsConfig config;
    std::vector<ReportedEvent> events;

private:
    std::unique_ptr<QueuedEventAnalytics> forward_;
};

}  // namespace loam::test
