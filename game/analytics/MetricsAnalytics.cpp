/*
 * Turns each game event into a member name and passes it to Report(), which builds the JSON, sends
 * it and logs it. The round-start counter is separate from the events: it lives in the
 * preferences, and OnRoundStart() sends the number it is given without reading or raising the
 * stored one.
 */
#include "game/analytics/MetricsAnalytics.h"

#include <fmt/format.h>

#include "engine/services/Services.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Preferences.h"
#include "game/analytics/Analytics.h"
#include "game/utils/PreferenceKeys.h"

namespace loam::game {
int MetricsAnalytics::RoundStartCount() {
    return Preferences::GetInt(PreferenceKeys::RoundStartCount, 0);
}

void MetricsAnalytics::SetRoundStartCount(int count) {
    Preferences::SetInt(PreferenceKeys::RoundStartCount, count);
}

void MetricsAnalytics::OnOrderCompleted(int levelCount) {
    Report(kOrderCompleted, fmt::format("Order {0}", levelCount));
}

void MetricsAnalytics::OnTutorialStepStart(int stepIndex, const std::string& tutorialStepName) {
    Report(kTutorialSteps, fmt::format("tutorialStep{0}_{1}", stepIndex, tutorialStepName));
}

void MetricsAnalytics::OnOrderAccepted(int levelCount) {
    Report(kOrderAccepted, fmt::format("Order {0}", levelCount));
}

void MetricsAnalytics::OnRoundStart(int starts) {
    Report(kRoundStart, fmt::format("{0}", starts));
}

// The name becomes the JSON member unchanged, with no prefix such as the "Order " of the order
// events.
void MetricsAnalytics::OnTruckBought(const std::string& truckName) {
    Report(kTruckBought, truckName);
}

void MetricsAnalytics::Log(std::string_view key, std::string_view value) {
    Brindle::Analytics::Analytics::Log(key, value);
}

int MetricsAnalytics::RoundTime(float startTime, float endTime) {
    return Brindle::Analytics::Analytics::RoundTime(startTime, endTime);
}

void MetricsAnalytics::Report(const char* eventName, const std::string& memberName) {
    Json payload = Json::object();
    payload[memberName] = "None";
    // Names come from callers, so bytes that are not valid UTF-8 are replaced here, where the
    // default handler would throw.
    const std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
    Services::EventAnalytics().ReportEvent(eventName, text);
    Log(eventName, text);
}

}  // namespace loam::game
