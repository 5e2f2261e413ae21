#pragma once
// The game's analytics events, all static. Each event is one JSON object with exactly one
// member, whose name carries the information and whose value is always the string "None":
//   OnOrderCompleted(3)                    "order_completed"  {"Order 3":"None"}
//   OnTutorialStepStart(2, "GreetingStep") "tutorial_steps"   {"tutorialStep2_GreetingStep":"None"}
// The event goes to the event-analytics service and is echoed to the log (Analytics::Log).
// The game sends the first two; the others are kept for the makers' other games.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace loam::game {

class MetricsAnalytics : public Component {
    LOAM_COMPONENT(MetricsAnalytics)
public:
    static constexpr const char* kOrderCompleted = "order_completed";
    static constexpr const char* kTutorialSteps = "tutorial_steps";
    static constexpr const char* kOrderAccepted = "order_accepted";
    static constexpr const char* kRoundStart = "round_start";
    static constexpr const char* kTruckBought = "truck_bought";

    // Read and written by nobody in the game (seconds).
    static float StartGameTime() { return startGameTime_; }
    static void SetStartGameTime(float seconds) { startGameTime_ = seconds; }
    // Backed by the preference "RoundStartCount" (0 when never written).
    static int RoundStartCount();
    static void SetRoundStartCount(int count);

    // levelCount: the number of orders collected so far, this one included.
    static void OnOrderCompleted(int levelCount);
    static void OnTutorialStepStart(int stepIndex, const std::string& tutorialStepName);
    static void OnOrderAccepted(int levelCount);
    static void OnRoundStart(int starts);
    static void OnTruckBought(const std::string& truckName);

    static void Log(std::string_view key, std::string_view value);
    // See Analytics::RoundTime.
    static int RoundTime(float startTime, float endTime);

private:
    // One member `memberName` = "None", reported as `eventName` and logged.
    static void Report(const char* eventName, const std::string& memberName);
    static inline float startGameTime_ = 0;
};

}  // namespace loam::game
