#pragma once
// Stand-in of the event-analytics service: it sends nothing over a network and keeps its queue
// of reported events in a durable JSON-lines file (EventQueueFile), "analytics_events.jsonl" in
// the persistent data directory, where a real sender can pick them up later. The queue survives
// restarts; events are appended whether or not the service was activated (as a real SDK keeps
// them until it may send).
//
// The API key of the configuration is held in memory only: it is never logged and never written
// to the queue.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/EventAnalyticsService.h"
#include "engine/services/EventQueueFile.h"

namespace loam {

class QueuedEventAnalytics : public EventAnalyticsService {
public:
    static constexpr const char* kQueueFileName = "analytics_events.jsonl";
    static std::filesystem::path DefaultQueuePath(const std::filesystem::path& dataDir) {
        return dataDir / kQueueFileName;
    }

    explicit QueuedEventAnalytics(std::filesystem::path queuePath) : queue_(std::move(queuePath)) {}

    // A second activation is ignored with a warning. A key that is not a 36-character lower-case
    // UUID is accepted with a warning (that names no part of it).
    void Activate(const EventAnalyticsConfig& config) override;
    bool activated() const override { return activated_; }
    void ReportEvent(std::string_view eventName, std::string_view jsonParameters) override;

    bool handleFirstActivationAsUpdate() const { return handleFirstActivationAsUpdate_; }
    bool hasWellFormedApiKey() const { return wellFormedKey_; }
    EventQueueFile& queue() { return queue_; }

    // A 36-character lower-case UUID text: 8-4-4-4-12 hexadecimal digits.
    static bool IsWellFormedApiKey(std::string_view key);

private:
    EventQueueFile queue_;
    std::string apiKey_;  // for the sender; secret
    bool activated_ = false;
    bool handleFirstActivationAsUpdate_ = false;
    bool wellFormedKey_ = false;
};

}  // namespace loam
