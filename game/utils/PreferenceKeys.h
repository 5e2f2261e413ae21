#pragma once
// Every key of the preference store (integers under string keys), in one place. A key that was
// never written reads as 0 unless its reader names another default; every change is written at
// once by the operation that makes it; keys are never deleted. The comment after each key says
// what it holds, its value when never written, and its owner.
#include <array>
#include <string>
#include <string_view>

namespace loam::game {

struct PreferenceKeys {
    // Money and reputation.
    static constexpr const char* CurrentMoney = "CurrentMoney";    // money; 0
    static constexpr const char* isMoneyGifted = "isMoneyGifted";  // 1 once the first-run gift was given
    static constexpr const char* CurrentReputtion = "CurrentReputtion";  // total reputation; 0
    // Orders.
    static constexpr const char* completedOrderIndex = "completedOrderIndex";  // orders collected so far
    // Upgrade levels.
    static constexpr const char* CurShovelLVL = "CurShovelLVL";
    static constexpr const char* CurBatteryLVL = "CurBatteryLVL";
    static constexpr const char* CurInventoryLVL = "CurInventoryLVL";
    // Tutorial.
    static constexpr const char* isTutorCompleted = "isTutorCompleted";
    // Battery and health. "CurBatteryEnergy" reads as the maximum energy when never written.
    static constexpr const char* CurBatteryEnergy = "CurBatteryEnergy";
    static constexpr const char* isFirstTimeGameOpenedBattery = "isFirstTimeGameOpenedBattery";
    static constexpr const char* CurHealth = "CurHealth";
    static constexpr const char* IsFirstTimeRefillHealth = "IsFirstTimeRefillHealth";
    // Counters of the tools in hand and the gate key.
    static constexpr const char* dynamitNumber = "dynamitNumber";
    static constexpr const char* lampNumber = "lampNumber";
    static constexpr const char* DoesPlayerHaveKey = "DoesPlayerHaveKey";
    // The gate.
    static constexpr const char* IsKalitkaOpened = "IsKalitkaOpened";
    // The home chest's capacity; written as 20 at the first creation of a chest.
    static constexpr const char* InHouseChestMaxWeight = "InHouseChestMaxWeight";
    // The analytics adapter's round counter.
    static constexpr const char* RoundStartCount = "RoundStartCount";

    // Per treasure: 1 once that treasure has jumped out of the ground. The key is the treasure's
    // id followed by this suffix.
    static constexpr const char* LaunchedOutSuffix = "LaunchedOut";
    static std::string TreasureLaunchedOut(std::string_view treasureId) {
        return std::string(treasureId) + LaunchedOutSuffix;
    }

    // Every fixed key above (not the per-treasure keys).
    static constexpr std::array<std::string_view, 18> All{
        CurrentMoney,
        isMoneyGifted,
        CurrentReputtion,
        completedOrderIndex,
        CurShovelLVL,
        CurBatteryLVL,
        CurInventoryLVL,
        isTutorCompleted,
        CurBatteryEnergy,
        isFirstTimeGameOpenedBattery,
        CurHealth,
        IsFirstTimeRefillHealth,
        dynamitNumber,
        lampNumber,
        DoesPlayerHaveKey,
        IsKalitkaOpened,
        InHouseChestMaxWeight,
        RoundStartCount,
    };
};

}  // namespace loam::game
