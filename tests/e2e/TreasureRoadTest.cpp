/*
 * Starts the game's main scene headless and checks its buried treasures, from where they lie to
 * how one gets into the bag. Two tests read positions, kinds, costs and density right after a few
 * frames, without digging. The third follows the marked find through dig, jump, pick-up and
 * restart, with the data directory carrying the state from one session to the next. The helpers
 * reach into the running session, so Start must have succeeded before they are called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "content/TreasureModels.h"
#include "engine/core/Scene.h"
#include "engine/storage/JsonRecord.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/TreasuresConfig.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/world/DiggableObject.h"
#include "game/world/FirstTreasureDigOutMarkerScript.h"
#include "game/world/HiddenTreasuresManager.h"
#include "game/world/TreasureInteractionObject.h"
#include "tests/e2e/SandboxFixture.h"

namespace loam::test {
namespace {

using namespace loam::game;

// The game's scene as the executable starts it, with its buried treasures.
class TreasureRoadTest : public SandboxFixture {
protected:
    std::vector<TreasureInteractionObject*> Treasures(bool includeHidden = false) {
        return scene().FindAll<TreasureInteractionObject>(includeHidden);
    }
    // The treasure the marker floats over.
    TreasureInteractionObject* MarkedTreasure() {
        // Null when there is no marker or it has no target, so a caller can assert on the result.
        auto* marker = scene().FindFirst<FirstTreasureDigOutMarkerScript>();
        return marker && marker->target
                   ? marker->target->gameObject().GetComponent<TreasureInteractionObject>()
                   : nullptr;
    }
    // A shovel dig of the starting radius at the ground straight above `at`.
    void DigAbove(Vector3 at) {
        // The ray starts 20 above `at` and reaches 40 down, to 20 below it, so it meets the
        // surface first even though the find itself is buried.
        terrain::TerrainRaycastHit hit;
        ASSERT_TRUE(Terrain()->Raycast(at + Vector3{0, 20, 0}, Vector3::down(), 40, hit));
        const float radius = ShovelRadiusManager::Instance()->ShovelRadius();
        // The dig is buffered, so the caller has to step frames before looking for its effect.
        Terrain()->ModifyAsyncBuffered(hit.point, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1,
                                       radius);
    }
    // A file that can't be opened reads as an empty string, so a search in it finds nothing.
    std::string ReadData(const char* name) {
        std::ifstream in(dir / "data" / name);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(TreasureRoadTest, EveryKindIsBuriedInSolidGroundOnce) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    std::set<ItemType> kinds;
    std::set<std::string> ids;
    for (TreasureInteractionObject* t : Treasures()) {
        kinds.insert(t->treasureScript->TreasureType());
        // `second` is false for an id already in the set, which is how a duplicate shows up.
        EXPECT_TRUE(ids.insert(t->treasureIdentifier->UniqueID()).second)
            << t->treasureIdentifier->UniqueID();
        EXPECT_TRUE(t->IsBuried()) << t->gameObject().name << " starts in the ground";
        EXPECT_LE(Terrain()->DensityAt(t->transform().position()), 0)
            << t->gameObject().name << " lies in solid ground";
        EXPECT_NE(t->treasureScript->treasureData, nullptr) << "every placed kind has a catalogue entry";
    }
    // The other direction: from the catalogue back to the scene, limited to the kinds meant to be
    // buried.
    for (const TreasureData& entry : ConfigAssets::Get<TreasuresConfig>()->items)
        if (content::IsBuriedTreasureKind(entry.itemType)) {
            EXPECT_TRUE(kinds.count(entry.itemType))
                << EnumNameOrNumber(entry.itemType) << " is never placed";
        }
    EXPECT_TRUE(kinds.count(ItemType::KalitkaKey));
}

// Cheap finds lie shallow around home, worthy ones deeper: depth below the ground straight above.
TEST_F(TreasureRoadTest, TheFirstFindsAreShallowAtHomeAndTheRareOnesDeep) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    const Vector3 marked = MarkedTreasure()->transform().position();
    auto generator = std::dynamic_pointer_cast<const terrain::DefaultTerrainGenerator>(Terrain()->generator);
    ASSERT_NE(generator, nullptr);
    int nearHome = 0;
    for (TreasureInteractionObject* t : Treasures()) {
        const Vector3 at = t->transform().position();
        // SurfaceHeight is asked in the terrain's own coordinates, so its position is taken off
        // first. A surface at 60 over a local.y of 57.2 gives a depth of 2.8, enough for a find
        // costing more than 40.
        const Vector3 local = at - Terrain()->transform().position();
        const float depth = generator->SurfaceHeight(local.x, local.z) - local.y;
        const int cost = t->treasureScript->TreasureCost();
        if (cost > 40) {
            EXPECT_GE(depth, 2.5f) << t->gameObject().name << " is rare and lies deep";
        }
        // With y zeroed the distance is horizontal only. The marked find is at distance 0 and
        // counts too if it is shallow enough.
        if (Vector3::Distance({at.x, 0, at.z}, {marked.x, 0, marked.z}) < 8 && depth < 1.3f) ++nearHome;
    }
    EXPECT_GE(nearHome, 5) << "a handful of finds one dig down around the marked one";
}

// The road of one treasure, up to the bag: the marked spot, one dig of the starting shovel, the
// jump out, the pick-up, and after a restart the find is still in the bag and gone from the ground.
TEST_F(TreasureRoadTest, TheMarkedFindJumpsOutAtTheFirstDigAndStaysInTheBagAfterARestart) {
    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    TreasureInteractionObject* first = MarkedTreasure();
    ASSERT_NE(first, nullptr);
    // Copied now because they are needed after the pick-up and the restart, when `first` can no
    // longer be used.
    const std::string id = first->treasureIdentifier->UniqueID();
    const ItemType type = first->treasureScript->TreasureType();
    const Vector3 at = first->transform().position();

    DigAbove(at);
    int frames = 0;
    // The cap of 60 ends the loop if the find never comes free; the tighter limit of 3 frames is
    // checked afterwards.
    while (first->IsBuried() && frames < 60) {
        session->engine().Step(1);
        ++frames;
    }
    ASSERT_FALSE(first->IsBuried()) << "one dig of the starting shovel uncovers the first find";
    EXPECT_LE(frames, 3);
    session->engine().Step(90);  // flung up, landed
    first->Select();
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(first->FitsIntoTheBag());
    first->Interact();
    session->engine().Step(2);
    EXPECT_EQ(scene().Find(id), nullptr);
    EXPECT_FALSE(scene().FindFirst<FirstTreasureDigOutMarkerScript>()) << "the marker hides with its find";
    EXPECT_NE(ReadData("inventory.json").find(std::string(EnumNameOrNumber(type))), std::string::npos);
    // Ends the first session before the next one is created: Start builds the new GameSession
    // before the assignment would destroy the old one, and both use the same data directory.
    session.reset();

    ASSERT_EQ(Start(MainOptions()), 0);
    session->engine().Step(3);
    EXPECT_EQ(PlayerInventoryScript::Instance()->collectedTreasures.CountOf(type), 1);
    EXPECT_TRUE(HiddenTreasuresManager::Instance()->IsCollected(id));
    // The collected find's object still exists after the restart but is inactive, so the lookup
    // has to include inactive objects.
    GameObject* again = scene().FindIncludingInactive(id);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeInHierarchy()) << "a collected treasure is not placed again";
    for (TreasureInteractionObject* t : Treasures())
        EXPECT_NE(t->treasureIdentifier->UniqueID(), id);
}

}  // namespace
}  // namespace loam::test
