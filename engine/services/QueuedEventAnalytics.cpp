/*
 * Reports events by stamping them with the current UTC time and appending them to the queue file,
 * independent of activation. Activate stores the configuration once and checks the form of the
 * key, which affects a flag and a warning but refuses nothing.
 */
#include "engine/services/QueuedEventAnalytics.h"

#include "engine/core/Log.h"

namespace loam {

bool QueuedEventAnalytics::IsWellFormedApiKey(std::string_view key) {
    if (key.size() != 36) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        // Hyphen positions of the 8-4-4-4-12 layout: the first follows 8 digits at index 8, the
        // next sits at 8 + 1 + 4 = 13.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

void QueuedEventAnalytics::Activate(const EventAnalyticsConfig& config) {
    if (activated_) {
        Log::Warning("Event analytics is already activated; the second activation is ignored");
        return;
    }
    activated_ = true;
    apiKey_ = config.apiKey;
    handleFirstActivationAsUpdate_ = config.handleFirstActivationAsUpdate;
    wellFormedKey_ = IsWellFormedApiKey(apiKey_);
    if (!wellFormedKey_)
        Log::Warning(
            "Event analytics API key is not a 36-character lower-case UUID; check the build setting");
    Log::Info("Event analytics (local queue) activated; events are kept in {0}", queue_.path().string());
}

void QueuedEventAnalytics::ReportEvent(std::string_view eventName, std::string_view jsonParameters) {
    queue_.Append({EventQueueFile::NowUtc(), std::string(eventName), std::string(jsonParameters)});
}

}  // namespace loam
