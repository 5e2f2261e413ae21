#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/storage/FaultInjection.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TextFile.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/world/HiddenTreasuresManager.h"
#include "game/world/TreasureIdentifier.h"
#include "game/world/TreasureInteractionObject.h"
#include "game/world/TreasureScript.h"
#include "tests/game/player/PlayerTestScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/KillAtEveryFileOperation.h"

namespace loam::game {
namespace {

using testing::SmallCatalogue;

// A treasure lying free (nothing buries it), its registry and the bag; the scene has started.
class PickUpKillTest : public loam::test::EngineTest {
protected:
    struct World {
        HiddenTreasuresManager* hidden;
        PlayerInventoryScript* bag;
        TreasureInteractionObject* treasure;
    };
    World Start() {
        World w;
        w.hidden = scene().CreateObject("HiddenTreasures")->AddComponent<HiddenTreasuresManager>();
        w.bag = scene().CreateObject("Player")->AddComponent<PlayerInventoryScript>();
        w.bag->treasuresConfig = SmallCatalogue();
        GameObject* go = scene().CreateObject("loose-1", &w.hidden->transform());
        go->AddComponent<TreasureIdentifier>()->uniqueID = "loose-1";
        auto* script = go->AddComponent<TreasureScript>();
        script->treasureType = ItemType::Gold;
        script->treasuresConfig = SmallCatalogue();
        w.treasure = go->AddComponent<TreasureInteractionObject>();
        scene().Begin();
        Step();
        return w;
    }
    void ClearData() {
        engine.reset();
        TextFile::Flush();
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(entry.path());
    }
};

// A kill before any file operation of a pick-up (the collected record, the bag, the action's record,
// their syncs and backups): the next start finds the treasure still lying there and the bag without
// it, or the treasure collected (hidden) and in the bag once, and a second start changes nothing.
TEST_F(PickUpKillTest, APickUpIsOneChangeUnderAKillAtAnyPoint) {
    int lying = 0, taken = 0;
    const auto prepare = [&] { ClearData(); };
    const auto act = [&](const std::function<void()>& arm) {
        StartEngine();
        World w = Start();
        arm();
        w.treasure->Interact();
        TextFile::Flush();
        FaultInjection::SetHook({});
        engine.reset();
    };
    const auto check = [&](int, int) {
        for (int start = 0; start < 2; ++start) {
            StartEngine();
            World w = Start();
            const bool collected = w.hidden->IsCollected("loose-1");
            const int inBag = w.bag->collectedTreasures.CountOf(ItemType::Gold);
            EXPECT_EQ(inBag, collected ? 1 : 0) << "collected exactly when it is in the bag";
            EXPECT_EQ(w.treasure->gameObject().activeSelf(), !collected) << "never both collected and lying";
            if (start == 0) ++(collected ? taken : lying);
            engine.reset();
        }
    };
    const int runs = loam::test::KillAtEveryFileOperation(prepare, act, check);
    EXPECT_GT(lying, 0);
    EXPECT_GT(taken, 0);
    std::printf("[ figures  ] %d kills during a pick-up: %d left lying, %d taken once\n", runs, lying, taken);
    StartEngine();
}

}  // namespace
}  // namespace loam::game
