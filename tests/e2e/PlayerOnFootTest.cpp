// The player on foot in the game's own scene, played by script files through the executable's
// session (headless, 1280 × 720, no drawing unless a script takes pictures).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "game/utils/PlayerNotices.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

class PlayerOnFoot : public SandboxFixture {
protected:
    app::LaunchOptions MainOptions(const char* script) const {
        app::LaunchOptions o = Options();
        o.scene = "main";
        o.width = 1280;
        o.height = 720;
        o.scriptPath = (SourceDir() / "tests/e2e" / script).string();
        return o;
    }
    Scene& scene() { return session->engine().scene(); }
    // The values of the first upgrade levels (dig radius 2 m, 20 units of energy), while the
    // upgrades manager is not yet part of the main scene.
    void StartingLevels() {
        game::ShovelRadiusManager::Instance()->SetUpNewShovelRadius(20);
        game::PlayerShovelBatteryScript::Instance()->SetUpNewMaxEnergy(20);
    }
    // Plays the session frame by frame to the script's end, calling `each` after every frame.
    template <typename F>
    void Play(F each) {
        while (session->Frame())
            each();
    }
};

TEST_F(PlayerOnFoot, TheBatteryRunsOutWhileDiggingAndRecharges) {
    ASSERT_EQ(Start(MainOptions("player_battery.txt")), 0);
    StartingLevels();
    std::vector<std::string> banners;
    game::PlayerNotices::banner().Subscribe([&](const std::string& text, float) { banners.push_back(text); });
    auto* digger = scene().FindFirst<game::ShovelTerrainDiggerScript>();
    ASSERT_NE(digger, nullptr);
    game::PlayerShovelBatteryScript* battery = nullptr;
    int lowest = 1 << 30, maxEnergy = 0;
    int digsAtEmpty = -1, atRelease = -1;
    bool held = false;
    Play([&] {
        held = held || digger->isDigging;
        if (held && !digger->isDigging && atRelease < 0) atRelease = battery->CurBatteryEnergy();
        if (!battery) battery = game::PlayerShovelBatteryScript::Instance();
        lowest = std::min(lowest, battery->CurBatteryEnergy());
        maxEnergy = battery->MaxBatteryEnergy();
        if (digsAtEmpty < 0 && battery->CurBatteryEnergy() == 0) digsAtEmpty = digger->digs();
    });
    EXPECT_EQ(session->exitCode(), 0);
    EXPECT_EQ(lowest, 0) << "the battery ran empty";
    EXPECT_GE(digsAtEmpty, maxEnergy) << "every unit went into a dig (and the recharge into more)";
    int refusals = 0;
    for (const auto& b : banners)
        refusals += b == game::ShovelTerrainDiggerScript::kEnergyRunOut;
    EXPECT_GE(refusals, 1) << "the empty battery refused a dig with its message";
    // Released for 5 s: one unit a second back, up to the maximum.
    ASSERT_GE(atRelease, 0);
    EXPECT_LT(atRelease, maxEnergy);
    EXPECT_EQ(battery->CurBatteryEnergy(), std::min(atRelease + 5, maxEnergy));
}

}  // namespace
}  // namespace loam::test
