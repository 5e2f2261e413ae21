// The road of one load of soil in the real game, played by a script (tests/e2e/soil_road.txt)
// from the start seat: through the tutorial's hints, drive to the dig marker, dig until the bucket
// is full, drive to the processor, tip the load into it, and collect a filled order. A restart on
// the same data directory finds the orders, the money, the reputation and the poured-soil markers
// as they were.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/storage/TextFile.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/OrdersManager.h"
#include "game/managers/ReputationManager.h"
#include "game/managers/TutorialManager.h"
#include "game/world/GrizzlyScreenScript.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"
#include "game/world/PouredPieceOfSoilScript.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

using game::OreType;

class SoilRoadTest : public SandboxFixture {
protected:
    // The markers in the registry: id -> soil.
    std::map<std::string, OreType> Markers() {
        std::map<std::string, OreType> out;
        for (auto& [ore, byId] : game::PlacedPouredPiecesOfSoilManager::Existing()->objsPositions())
            for (auto& [id, t] : byId)
                out[id] = ore;
        return out;
    }
};

TEST_F(SoilRoadTest, OneLoadFromTheSeatToACollectedOrderAndBackAfterARestart) {
    app::LaunchOptions o = MainOptions();
    o.scriptPath = (SourceDir() / "tests/e2e/soil_road.txt").string();
    ASSERT_EQ(Start(o), 0);
    ASSERT_EQ(session->Run(), 0);

    // The load went into the processor (a few pieces spilled on the way and poured back).
    auto* fill = scene().FindFirst<game::DirtFilnessManagerScript>();
    auto* processor = scene().FindFirst<game::GrizzlyScreenScript>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(fill->CurFillness, 0);
    EXPECT_GE(processor->received(), fill->MaxCapacity * 9 / 10);
    const auto markers = Markers();
    EXPECT_GE(markers.size(), 1u) << "the spilled pieces left markers";
    EXPECT_LE(static_cast<int>(markers.size()) + processor->received(), fill->MaxCapacity);
    for (auto& [id, ore] : markers)
        EXPECT_EQ(ore, OreType::Sand) << id;

    // The Sand orders filled in slot order; the first one collected paid its reward and its slot
    // drew a new order.
    auto* orders = scene().FindFirst<game::OrdersManager>();
    const std::vector<game::OrderSlot> slots = orders->chosenOrderDatas;
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(slots[0] && slots[1] && slots[2]);
    EXPECT_EQ(slots[0]->recievedSoilNumber, 0) << "a new order in the collected slot";
    EXPECT_EQ(slots[1]->neededOre, OreType::Coal);
    EXPECT_EQ(slots[1]->recievedSoilNumber, 0);
    EXPECT_EQ(slots[2]->neededOre, OreType::Sand);
    EXPECT_TRUE(slots[2]->isFilled()) << "filled, not collected yet";
    const int money = scene().FindFirst<game::CurrencyManager>()->CurrentMoney();
    const int reputation = scene().FindFirst<game::ReputationManager>()->CurrentReputtion;
    EXPECT_EQ(money, 50 + 55) << "the gift and the order's reward";
    EXPECT_EQ(reputation, 5);
    EXPECT_FALSE(scene().FindFirst<game::TutorialManager>()->isTutorActive())
        << "the tutorial ran to its end";
    const auto markerFile = TextFile::ReadAll(dir / "data" / "pouredObjData.json");
    ASSERT_TRUE(markerFile.has_value());
    session.reset();

    // Restart on the same data: everything as it was, and nothing rewritten by the load.
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(5);
    EXPECT_EQ(scene().FindFirst<game::CurrencyManager>()->CurrentMoney(), money);
    EXPECT_EQ(scene().FindFirst<game::ReputationManager>()->CurrentReputtion, reputation);
    EXPECT_EQ(scene().FindFirst<game::OrdersManager>()->chosenOrderDatas, slots);
    EXPECT_EQ(Markers(), markers);
    int buried = 0;
    for (auto* m : scene().FindAll<game::PouredPieceOfSoilScript>()) {
        EXPECT_EQ(m->oreType(), OreType::Sand);
        buried += m->isBuried();
    }
    EXPECT_EQ(buried, static_cast<int>(markers.size()));
    EXPECT_EQ(TextFile::ReadAll(dir / "data" / "pouredObjData.json"), markerFile);
}

}  // namespace
}  // namespace loam::test
