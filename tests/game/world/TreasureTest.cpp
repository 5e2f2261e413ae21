/*
 * Follows a treasure from the ground to the bag and across a restart, on real voxel ground with
 * physics. Its DiggableObject decides when it is out: it must first be seen touching soil, or have
 * jumped out in an earlier run, and then be found free; a blast skips that check. Once out,
 * interacting puts it in the bag if it fits, records its id in the collected-treasures file and
 * destroys the object. The tests share one order: build the world, place the treasures, begin the
 * scene, run frames. The file tests put their files in place before that start, because loading
 * happens there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/managers/TutorialManager.h"
#include "game/world/FirstTreasureDigOutMarkerScript.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::BannerRecorder;
using testing::kGround;
using testing::LogMentions;
using testing::ReadText;
using testing::TreasureWorld;
using testing::WriteText;

// Deep enough to touch soil on all sides, so the first check sees it in the ground.
const Vector3 kBuriedAt{8, kGround - 1.2f, 8};

class TreasureTest : public loam::test::EngineTest {
protected:
    // One treasure "gold-1" buried 1.2 m deep under the player; the scene starts.
    TreasureInteractionObject* StartWithOneTreasure(ItemType type = ItemType::Gold, Vector3 at = kBuriedAt) {
        // The treasure is placed before the scene begins, because collected ones are hidden at
        // that start. The single frame lets the first ground check run. The id stays "gold-1"
        // whatever the type, so tests with other items also look for "gold-1".
        world = TreasureWorld::Build(scene());
        TreasureInteractionObject* t = world.Treasure(scene(), "gold-1", type, at);
        scene().Begin();
        Step();
        return t;
    }
    std::filesystem::path HiddenFile() const { return dataDir / "hidden_treasures_new.json"; }
    // Digs the ground away around the treasure and runs frames until it has jumped and landed.
    void DigOut(TreasureInteractionObject* t, int frames = 120) {
        // Works on a treasure already seen in the ground, which the frame in
        // StartWithOneTreasure() provides. One that never touched soil would stay buried however
        // much is dug.
        world.Dig(t->transform().position());
        Step(frames);
    }

    TreasureWorld world;
};

TEST_F(TreasureTest, ABuriedTreasureIsKinematicNotSelectableAndOffersNothing) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    DiggableObject* dig = t->diggableObjectManager.Get();
    EXPECT_TRUE(dig->isBuried());
    // This flag is what later allows the jump: being free of the ground counts only after it has
    // been set.
    EXPECT_TRUE(dig->wasThisObjectTouchingGround()) << "the player is near: the test ran";
    EXPECT_TRUE(dig->rb->isKinematic());
    EXPECT_FALSE(dig->rb->useGravity());
    EXPECT_FALSE(dig->triggerCollider->enabled());
    // Called directly, without a ray, so the refusal has to come from the treasure itself.
    t->Select();
    EXPECT_FALSE(t->IsSelected());
    EXPECT_FALSE(t->outline->enabled()) << "a buried treasure under the ray is not outlined";
    EXPECT_FALSE(t->IsSelectable());
    EXPECT_TRUE(t->IsBuried());
    EXPECT_EQ(t->InteractionObjType(), InteractionObjType::Treasure);

    const std::string bagBefore = ReadText(dataDir / "inventory.json");
    t->Interact();  // nothing while buried
    Step();
    EXPECT_FALSE(t->gameObject().destroyPending());
    EXPECT_FALSE(world.hidden->IsCollected("gold-1"));
    EXPECT_TRUE(world.bag->collectedTreasures.empty());
}

TEST_F(TreasureTest, DiggingAroundItMakesItJumpOutOnce) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    DiggableObject* dig = t->diggableObjectManager.Get();
    int jumps = 0;
    // Counts over the whole test, so a second jump during the flight or after landing would show
    // in the final count.
    dig->dugOut.Subscribe([&](DiggableObject&) { ++jumps; });
    world.Dig(kBuriedAt);
    Step();
    EXPECT_FALSE(dig->isBuried());
    // Matches the game's Russian log line ("was dug out!") word for word, with the object's name
    // in front.
    EXPECT_TRUE(Log::Contains("gold-1 был выкопан!"));
    // The key is the id followed by "LaunchedOut". It outlasts the run and lets the treasure jump
    // without a touching check next time.
    EXPECT_EQ(Preferences::GetInt("gold-1LaunchedOut"), 1);
    EXPECT_FALSE(dig->rb->isKinematic());
    EXPECT_TRUE(dig->rb->useGravity());
    EXPECT_TRUE(dig->triggerCollider->enabled());
    // One frame after digging it is already moving upwards, so it was thrown and did not merely
    // start to fall.
    EXPECT_GT(dig->rb->velocity().y, 1.0f);
    Step(120);
    EXPECT_EQ(jumps, 1);
    // Once out it leaves the grid, and no further ground checks are spent on it.
    EXPECT_EQ(BuriedObjectsGrid::Instance()->count(), 0u);
    // Landed on the crater's floor: resting, with the ground just below.
    RaycastHit floor;
    // Starts half a metre above the treasure and looks for terrain alone, so the treasure's own
    // collider cannot be taken for the floor.
    ASSERT_TRUE(Physics::Raycast(Ray(t->transform().position() + Vector3{0, 0.5f, 0}, Vector3::down()), floor,
                                 5, LayerMask::GetMask({"terrain"})));
    EXPECT_NEAR(t->transform().position().y, floor.point.y, 0.3f);
    EXPECT_LT(t->transform().position().y, kBuriedAt.y) << "the crater is deeper than where it lay";
    EXPECT_LT(std::abs(dig->rb->velocity().y), 0.5f);
    // The same call that is refused while buried now selects and outlines it.
    t->Select();
    EXPECT_TRUE(t->IsSelected());
    EXPECT_TRUE(t->outline->enabled());
}

// Where the treasure is, relative to the player, and whether its test runs.
struct DistanceCase {
    // Metres along +X from the player to the treasure.
    float distance;
    bool tested;
};

class CheckDistance : public TreasureTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(CheckDistance, OnlyTreasuresNearThePlayerAreTested) {
    const auto c = GetParam();
    // With the player at x = 4, a distance of 25 puts the treasure at x = 29. These are whole
    // numbers a float holds exactly, so the edge case is not blurred by rounding.
    world = TreasureWorld::Build(scene(), {4, kGround + 1, 4});
    // Straight along +X from the player, at the treasure's height, so the distance is exact.
    TreasureInteractionObject* t =
        world.Treasure(scene(), "far", ItemType::Gold, {4 + c.distance, kGround + 1, 4});
    // Its sphere touches the ground only when lowered into it: move the test sphere down.
    t->diggableObjectManager->checkRadiusPosition = {0, -1.2f, 0};
    scene().Begin();
    Step(2);
    // The flag stays false when the check is skipped, even though the lowered sphere reaches into
    // the soil in every case.
    EXPECT_EQ(t->diggableObjectManager->wasThisObjectTouchingGround(), c.tested);
}

// The limit is inclusive: 25 m is still tested, 25.01 m is not.
INSTANTIATE_TEST_SUITE_P(Edge, CheckDistance,
                         ::testing::Values(DistanceCase{24.0f, true}, DistanceCase{25.0f, true},
                                           DistanceCase{25.01f, false}, DistanceCase{27.0f, false}));

TEST_F(TreasureTest, OneNeverSeenInTheGroundStaysBuriedUntilABlast) {
    // Hanging in the air over the ground: free at every check, but never seen touching soil.
    TreasureInteractionObject* t = StartWithOneTreasure(ItemType::Gold, {8, kGround + 3, 8});
    DiggableObject* dig = t->diggableObjectManager.Get();
    Step(30);
    EXPECT_TRUE(dig->isBuried());
    // Called directly, it needs neither a touching check nor a frame: the treasure counts as dug
    // out on return.
    dig->OnDugOut();  // a blast
    EXPECT_FALSE(dig->isBuried());
    EXPECT_EQ(Log::Count("gold-1 был выкопан!"), 1);
    // Long enough to be thrown up, fall and come to rest, so the height taken next is a resting
    // one.
    Step(200);
    // A second blast throws it again, with the message again.
    const float restingY = t->transform().position().y;
    dig->OnDugOut();
    // Ten frames catch it still in the air; after many more it would be back near its resting
    // height.
    Step(10);
    EXPECT_GT(t->transform().position().y, restingY + 0.1f);
    EXPECT_EQ(Log::Count("gold-1 был выкопан!"), 2);
}

TEST_F(TreasureTest, OneThatJumpedOutBeforeJumpsAgainAsSoonAsItIsFree) {
    // Set before the scene starts, as an earlier run would have left it. In the same place without
    // this flag, the treasure of the test above stays buried.
    Preferences::SetInt("gold-1LaunchedOut", 1);
    TreasureInteractionObject* t = StartWithOneTreasure(ItemType::Gold, {8, kGround + 3, 8});
    EXPECT_FALSE(t->diggableObjectManager->isBuried()) << "no touching check needed";
}

TEST_F(TreasureTest, PickingUpPutsItInTheBagRecordsItAndRemovesIt) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    DigOut(t);
    BannerRecorder banners;
    t->Select();
    // The record, the bag and the file are all up to date when this returns. Only the removal of
    // the object waits for the next frame.
    t->Interact();
    EXPECT_TRUE(world.hidden->IsCollected("gold-1"));
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
    EXPECT_TRUE(t->gameObject().destroyPending());
    EXPECT_TRUE(Log::Contains("Hidden treasures saved."));
    // Compared as parsed JSON, so the file's spacing and line breaks do not matter.
    EXPECT_EQ(Json::parse(ReadText(HiddenFile())),
              Json::parse(R"({"treasures": [{"uniqueID": "gold-1", "isCollected": true}]})"));
    Step();
    EXPECT_EQ(scene().Find("gold-1"), nullptr);
}

TEST_F(TreasureTest, DuringTheTutorialAPickedUpTreasureIsHiddenAtOnce) {
    // Set up by hand instead of with StartWithOneTreasure(), because the tutorial has to be in the
    // scene before it begins.
    world = TreasureWorld::Build(scene());
    TreasureInteractionObject* t = world.Treasure(scene(), "gold-1", ItemType::Gold, kBuriedAt);
    auto* tutorial = scene().CreateObject("Tutorial")->AddComponent<TutorialManager>();
    scene().Begin();
    Step();
    // Without an active tutorial the check below would test nothing, so the test stops here.
    ASSERT_TRUE(tutorial->isTutorActive());
    DigOut(t);
    t->Interact();
    EXPECT_FALSE(t->gameObject().activeSelf()) << "hidden in the same frame, before its destruction";
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
}

TEST_F(TreasureTest, AFullBagRefusesThePickUpAndNothingChanges) {
    TreasureInteractionObject* t = StartWithOneTreasure(ItemType::Grail);  // weight 2
    world.bag->SetUpNewMaxWeight(10);
    // Each gold weighs 1, so the bag holds 9 of 10 and a Grail of 2 would make 11.
    world.bag->AddTreasureToInventoryByDragging(ItemType::Gold, 9);
    DigOut(t);
    // Taken after the bag was filled, so any later difference would come from the refused pick-up.
    const std::string bagBefore = ReadText(dataDir / "inventory.json");
    BannerRecorder banners;
    t->Interact();
    EXPECT_EQ(banners.Count("You out of space in bag, sell items you found"), 1);
    EXPECT_FALSE(world.hidden->IsCollected("gold-1"));
    EXPECT_FALSE(std::filesystem::exists(HiddenFile()));
    EXPECT_EQ(ReadText(dataDir / "inventory.json"), bagBefore);
    Step();
    // An assertion, because `t` is used again below and would dangle if the object were gone.
    ASSERT_NE(scene().Find("gold-1"), nullptr) << "the treasure stays in the world";
    EXPECT_FALSE(t->FitsIntoTheBag());
    // With room again it is picked up.
    world.bag->RemoveTreasureToInventoryByDragging(ItemType::Gold, 1);
    // Now 8 + 2 = 10: filling the bag exactly to its limit is allowed.
    EXPECT_TRUE(t->FitsIntoTheBag());
    t->Interact();
    EXPECT_EQ(world.bag->curWeight(), 10);
    EXPECT_TRUE(world.hidden->IsCollected("gold-1"));
}

TEST_F(TreasureTest, ACollectedTreasureStaysCollectedAndIsNotPlacedAgain) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    DigOut(t);
    t->Interact();
    Step();
    Restart();
    world = TreasureWorld::Build(scene());
    // Same id and place as before the restart, so just the saved record can keep it out of the
    // world.
    TreasureInteractionObject* again = world.Treasure(scene(), "gold-1", ItemType::Gold, kBuriedAt);
    TreasureInteractionObject* other =
        world.Treasure(scene(), "gold-2", ItemType::Gold, {12, kGround - 1, 12});
    scene().Begin();
    Step(5);
    EXPECT_TRUE(Log::Contains("Hidden treasures loaded."));
    EXPECT_FALSE(again->gameObject().activeSelf()) << "hidden at scene start";
    EXPECT_TRUE(other->gameObject().activeSelf());
    EXPECT_EQ(BuriedObjectsGrid::Instance()->count(), 1u) << "only the one still in the ground is tested";
    // The bag came back from its own file, and the hidden treasure was not added to it a second
    // time.
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Gold), 1);
    // The list holds both placed treasures, collected or not.
    EXPECT_EQ(world.hidden->treasures.size(), 2u);
}

TEST_F(TreasureTest, TheGateKeyIsCollectedAndRecordedButNotCarried) {
    TreasureInteractionObject* t = StartWithOneTreasure(ItemType::KalitkaKey);
    world.bag->SetUpNewMaxWeight(1);
    world.bag->AddTreasureToInventoryByDragging(ItemType::Gold, 1);  // full: the key still fits
    DigOut(t);
    BannerRecorder banners;
    t->Interact();
    EXPECT_TRUE(world.hidden->IsCollected("gold-1"));
    // The key is remembered as a preference and takes no room, which is why a bag at 1 of 1 does
    // not refuse it.
    EXPECT_EQ(Preferences::GetInt("DoesPlayerHaveKey"), 1);
    EXPECT_FALSE(world.bag->collectedTreasures.Contains(ItemType::KalitkaKey));
    EXPECT_TRUE(t->gameObject().destroyPending());
    // Asserted first because the next line reads element 0.
    ASSERT_EQ(banners.messages.size(), 1u);
    EXPECT_TRUE(banners.messages[0].keyWasFound);
}

// A damaged or odd collected-treasures file: which ids then count as collected.
struct HiddenFileCase {
    // Also the test's name suffix, so it may hold just letters, digits and underscores.
    const char* name;
    const char* text;
    bool firstCollected;  // "gold-1"
    bool keptAsCorrupt;
    const char* logged;
};

class BadHiddenFile : public TreasureTest, public ::testing::WithParamInterface<HiddenFileCase> {};

TEST_P(BadHiddenFile, LeavesASaneStateAndKeepsTheDamagedFile) {
    const auto c = GetParam();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene loads it. Binary mode keeps line ends as given, which the exact comparison below
    // relies on.
    std::ofstream(HiddenFile(), std::ios::binary) << c.text;
    TreasureInteractionObject* t = StartWithOneTreasure();
    EXPECT_EQ(world.hidden->IsCollected("gold-1"), c.firstCollected);
    // A record that is not accepted leaves the treasure in the ground, where it can still be
    // found.
    EXPECT_EQ(t->gameObject().activeSelf(), !c.firstCollected);
    EXPECT_EQ(std::filesystem::exists(SaveFile::CorruptPath(HiddenFile())), c.keptAsCorrupt);
    EXPECT_TRUE(LogMentions(c.logged)) << c.logged;
    if (c.keptAsCorrupt) {
        EXPECT_EQ(ReadText(SaveFile::CorruptPath(HiddenFile())), c.text);
    }
}

// A wrong type is not converted: "true" as text does not count as collected, and the file is kept
// as corrupt. An empty id is milder: that entry is skipped, the next one still counts and no copy
// is kept. For a repeated id the last entry decides, so true followed by false means not
// collected.
INSTANTIATE_TEST_SUITE_P(
    Files, BadHiddenFile,
    ::testing::Values(HiddenFileCase{"Truncated", R"({"treasures": [{"uniqueID": "gold-1", "isColl)", false,
                                     true, "hidden_treasures_new.json"},
                      HiddenFileCase{"CollectedAsText",
                                     R"({"treasures": [{"uniqueID": "gold-1", "isCollected": "true"}]})",
                                     false, true, "\"isCollected\" as a boolean"},
                      HiddenFileCase{"IdAsNumber", R"({"treasures": [{"uniqueID": 7, "isCollected": true}]})",
                                     false, true, "\"uniqueID\" as a string"},
                      HiddenFileCase{"NotAList", R"({"treasures": "gold-1"})", false, true, "as an array"},
                      HiddenFileCase{"EmptyIdSkipped",
                                     R"({"treasures": [{"uniqueID": "", "isCollected": true},
                                         {"uniqueID": "gold-1", "isCollected": true}]})",
                                     true, false, "an entry without an id is skipped"},
                      HiddenFileCase{"LaterEntryWins",
                                     R"({"treasures": [{"uniqueID": "gold-1", "isCollected": true},
                                         {"uniqueID": "gold-1", "isCollected": false}]})",
                                     false, false, "Hidden treasures loaded."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureTest, ADamagedFileFallsBackToTheLastGoodCopyAndNothingComesBack) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    DigOut(t);
    t->Interact();
    Step();
    Restart();  // the backup copy is on the disk now
    ASSERT_TRUE(std::filesystem::exists(TextFile::BackupPath(HiddenFile())));
    // Written past TextFile, so the backup still holds the good record.
    std::ofstream(HiddenFile(), std::ios::binary) << "{ damaged";
    TreasureInteractionObject* again = StartWithOneTreasure();
    EXPECT_TRUE(world.hidden->IsCollected("gold-1"));
    // The bag has its own file and still holds the gold, so a treasure back in the ground could be
    // collected twice.
    EXPECT_FALSE(again->gameObject().activeSelf()) << "not both collected and in the ground";
    EXPECT_EQ(ReadText(SaveFile::CorruptPath(HiddenFile())), "{ damaged");
}

// The first release's bag and collected-treasures files (tests/fixtures/saves/v1) load into today's game.
TEST_F(TreasureTest, FilesOfTheFirstReleaseLoadIntoTodaysGame) {
    // The engine goes down before the files are swapped and starts again afterwards, so it first
    // meets them as a player's existing saves.
    engine.reset();
    const std::filesystem::path fixtures = std::filesystem::path(LOAM_SOURCE_DIR) / "tests/fixtures/saves/v1";
    for (const char* name : {"inventory.json", "hidden_treasures_new.json"})
        std::filesystem::copy_file(fixtures / name, dataDir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    StartEngine();
    TreasureInteractionObject* t = StartWithOneTreasure();
    EXPECT_FALSE(t->gameObject().activeSelf()) << "gold-1 was collected";
    EXPECT_TRUE(world.hidden->IsCollected("home-Coal-1"));
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Gold), 2);
    EXPECT_EQ(world.bag->collectedTreasures.CountOf(ItemType::Coal), 1);
    // Two gold and one coal at a weight of 1 each.
    EXPECT_EQ(world.bag->curWeight(), 3);
    // The old bag file is read as a normal one, not rescued as damaged.
    EXPECT_FALSE(std::filesystem::exists(SaveFile::CorruptPath(dataDir / "inventory.json")));
}

TEST_F(TreasureTest, TheFirstTreasureMarkerFollowsItsTargetAndHidesWhenItIsGone) {
    TreasureInteractionObject* t = StartWithOneTreasure();
    GameObject* marker = scene().CreateObject("Marker");
    auto* script = marker->AddComponent<FirstTreasureDigOutMarkerScript>();
    // Set before the next frame, in which the marker moves to its target.
    script->target = &t->transform();
    Step();
    // Two metres above the target: from 1.2 m below ground level, that is 0.8 m above it.
    EXPECT_EQ(marker->transform().position(), (kBuriedAt + Vector3{0, 2, 0}));
    DigOut(t);
    t->Interact();
    // Two frames leave time for the treasure to be destroyed and for the marker to notice.
    Step(2);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace loam::game
