/*
 * Collects an event's parameters in one JSON object and hands the same compact text to the
 * analytics service and to the log.
 */
#include "game/analytics/Analytics.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace loam::game::Brindle::Analytics {

Analytics::AnalyticsEventBuilder& Analytics::AnalyticsEventBuilder::Param(const std::string& paramName,
                                                                          const std::string& paramValue) {
    _parameters[paramName] = paramValue;
    return *this;
}

void Analytics::AnalyticsEventBuilder::Send() {
    // Invalid UTF-8 in a name or value becomes the replacement character; dump's default handler
    // would throw instead.
    const std::string text = _parameters.dump(-1, ' ', false, Json::error_handler_t::replace);
    Services::EventAnalytics().ReportEvent(_key, text);
    Analytics::Log(_key, text);
}

void Analytics::Log(std::string_view key, std::string_view value) {
    ::loam::Log::Info("<color=green>[Analytics] >> {0} : {1}</color>", key, value);
}

int Analytics::RoundTime(float startTime, float endTime) {
    // The ceiling is taken on the signed span, so -25 seconds gives -2 tens.
    const float tens = std::ceil((endTime - startTime) / 10.0f);
    return std::abs(static_cast<int>(tens * 10.0f));
}

}  // namespace loam::game::Brindle::Analytics
