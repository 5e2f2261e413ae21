// The player on foot in the game's own scene, played by script files through the executable's
// session (headless, 1280 × 720, no drawing unless a script takes pictures).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextFile.h"
#include "game/configs/EnumTraits.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelTerrainDiggerScript.h"
#include "game/utils/PlayerNotices.h"
#include "game/utils/PreferenceKeys.h"
#include "game/world/FirstTreasureDigOutMarkerScript.h"
#include "game/world/HiddenTreasuresManager.h"
#include "game/world/TreasureInteractionObject.h"
#include "tests/e2e/SandboxFixture.h"
#include "tests/game/player/PlayerTestScene.h"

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
    // A player who has played once and finished the tutorial (its first hints cover the screen and
    // keep the player in the loader's seat; the tutorial has runs of its own): one second of a first
    // run, so that the first-run gifts and fills happen, then the tutorial marked done.
    void TutorialDone() {
        app::LaunchOptions o = Options();
        o.scene = "main";
        o.frames = 60;
        ASSERT_EQ(Start(o), 0);
        ASSERT_EQ(session->Run(), 0);
        Preferences::SetInt(game::PreferenceKeys::isTutorCompleted, 1);
        session.reset();
    }
    // Plays the session frame by frame to the script's end, calling `each` after every frame.
    template <typename F>
    void Play(F each) {
        while (session->Frame())
            each();
    }
};

TEST_F(PlayerOnFoot, TheBatteryRunsOutWhileDiggingAndRecharges) {
    TutorialDone();
    ASSERT_EQ(Start(MainOptions("player_battery.txt")), 0);
    std::vector<std::string> banners;
    game::PlayerNotices::banner().Subscribe([&](const std::string& text, float) { banners.push_back(text); });
    auto* digger = scene().FindFirst<game::ShovelTerrainDiggerScript>(true);  // the body waits in the loader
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

// The road of the first find played by hand: walk to the marked spot, dig, the find jumps out, pick
// it up with the treasure button; it is in the bag file, and after a restart it is still in the
// bag and gone from the ground.
TEST_F(PlayerOnFoot, TheFirstFindIsDugOutPickedUpAndKeptAcrossARestart) {
    TutorialDone();
    ASSERT_EQ(Start(MainOptions("player_treasure.txt")), 0);
    auto* marker = scene().FindFirst<game::FirstTreasureDigOutMarkerScript>();
    ASSERT_TRUE(marker && marker->target);
    GameObject* find = &marker->target->gameObject();
    // The find is destroyed when it is picked up: keep what the checks need, and a weak handle.
    const std::string findName = find->name;
    Ref<game::TreasureInteractionObject> treasure(find->GetComponent<game::TreasureInteractionObject>());
    const std::string id = treasure->treasureIdentifier->UniqueID();
    const game::ItemType type = treasure->treasureScript->TreasureType();
    bool dugOut = false, offered = false;
    Play([&] {
        if (treasure && !dugOut) dugOut = !treasure->IsBuried();
        if (GameObject* b = scene().Find("TreasureInteractButton"))
            offered = offered || b->activeInHierarchy();
    });
    EXPECT_EQ(session->exitCode(), 0) << "every widget the script names was there (the treasure button too)";
    EXPECT_TRUE(dugOut);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(game::testing::LogMentions(findName + " был выкопан!"));
    EXPECT_EQ(scene().FindIncludingInactive(id), nullptr) << "picked up: the object is gone";
    EXPECT_EQ(game::PlayerInventoryScript::Instance()->collectedTreasures.CountOf(type), 1);
    const auto bagRead = TextFile::ReadAll(dir / "data" / "inventory.json");
    ASSERT_TRUE(bagRead.has_value()) << "the bag file was written";
    const std::string bagFile = *bagRead;
    EXPECT_NE(bagFile.find(std::string("\"") + EnumNameOrNumber(type) + "\""), std::string::npos) << bagFile;
    session.reset();

    app::LaunchOptions again = MainOptions("player_treasure.txt");
    again.scriptPath.clear();
    again.frames = 3;
    ASSERT_EQ(Start(again), 0);
    ASSERT_EQ(session->Run(), 0);
    EXPECT_EQ(game::PlayerInventoryScript::Instance()->collectedTreasures.CountOf(type), 1);
    EXPECT_TRUE(game::HiddenTreasuresManager::Instance()->IsCollected(id));
    GameObject* placed = scene().FindIncludingInactive(id);
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->activeInHierarchy()) << "a collected find is not placed in the ground again";
}

}  // namespace
}  // namespace loam::test
