#pragma once
// The makers' small analytics module: each event is a name and a string-keyed map of
// parameters, sent as the compact text of one JSON object to the event-analytics service
// (Services::EventAnalytics) and echoed to the debug log as
//   <color=green>[Analytics] >> <event name> : <JSON text></color>
// Main thread.
#include <string>
#include <string_view>

#include "engine/storage/JsonRecord.h"

namespace loam::game {
class MetricsAnalytics;
}

namespace loam::game::Brindle::Analytics {

class Analytics {
public:
    // Builds one event: Key(name).Param(a, x).Param(b, y).Send().
    class AnalyticsEventBuilder {
    public:
        explicit AnalyticsEventBuilder(std::string key) : _key(std::move(key)) {}
        // Sets (or replaces, keeping its place) one parameter.
        AnalyticsEventBuilder& Param(const std::string& paramName, const std::string& paramValue);
        // Reports the event with the parameters' compact JSON text and logs it.
        void Send();

    private:
        std::string _key;
        Json _parameters = Json::object();
    };

    static AnalyticsEventBuilder Key(std::string key) { return AnalyticsEventBuilder(std::move(key)); }
    // Logs "<color=green>[Analytics] >> " + key + " : " + value + "</color>" at info level.
    static void Log(std::string_view key, std::string_view value);

private:
    friend class ::loam::game::MetricsAnalytics;
    // Elapsed seconds rounded up to a whole multiple of 10, as a magnitude: 0→25 gives 30,
    // 0→20 gives 20, 25→0 gives 20.
    static int RoundTime(float startTime, float endTime);
};

}  // namespace loam::game::Brindle::Analytics
