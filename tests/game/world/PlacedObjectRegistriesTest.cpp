// The three placed-object registries and their files: what is saved, what comes back after a
// restart (once, without a write), and what a damaged or wrong file costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/TextFile.h"
#include "game/world/CustomOreForDiggingAreaManager.h"
#include "game/world/PlacedLampsManager.h"
#include "game/world/PlacedObjectsManager.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"
#include "game/world/PouredPieceOfSoilScript.h"
#include "game/world/SavedPlacedObject.h"
#include "tests/support/EngineTest.h"

namespace loam::test {
namespace {

using game::ItemType;
using game::OreType;

// A placed object that takes its saved id.
class SavedThing : public Component, public game::SavedPlacedObject {
    LOAM_COMPONENT(SavedThing)
public:
    std::string id;
    // Keeps the id handed over at load, so a test can tell which saved record an object was made
    // from.
    void SetExistedID(const std::string& savedId) override { id = savedId; }
};

// Builds what a marker needs to be restored: the script, and a child area whose manager is wired
// by hand. The restart test reads the ore type through that pointer, so it has to be set here.
void MarkerTemplate(GameObject& go) {
    go.name = "Marker";
    auto* marker = go.AddComponent<game::PouredPieceOfSoilScript>();
    GameObject* area = go.scene().CreateObject("Area", &go.transform());
    marker->oreForDiggingAreaManager = area->AddComponent<game::CustomOreForDiggingAreaManager>();
}

class PlacedObjectRegistriesTest : public EngineTest {
protected:
    // Sets the templates before the scene begins, because the saved objects are back in the scene
    // by the time this returns. It has to be called again after each Restart(), which leaves the
    // three pointers aimed at the old scene.
    void Build() {
        GameObject* go = scene().CreateObject("Registries");
        markers = go->AddComponent<game::PlacedPouredPiecesOfSoilManager>();
        markers->Obj = MarkerTemplate;
        // With no markers made in advance, Restored() has no spare ones to count.
        markers->prewarmCount = 0;
        lamps = go->AddComponent<game::PlacedLampsManager>();
        lamps->lampObj = [](GameObject& g) { g.AddComponent<SavedThing>(); };
        placeables = go->AddComponent<game::PlacedObjectsManager>();
        placeables->Obj = {{ItemType::Lamp, [](GameObject& g) { g.AddComponent<SavedThing>(); }}};
        scene().Begin();
        Step();
    }
    std::filesystem::path File(const char* name) const { return dataDir / name; }
    // A file that gives no text reads as "", so a check that some text is absent also holds when
    // the file does not exist.
    std::string Read(const char* name) const { return TextFile::ReadAll(File(name)).value_or(""); }
    // ASSERT_TRUE needs a void function and leaves just this helper when it fails; the calling
    // test runs on, marked as failed.
    void Write(const char* name, const std::string& text) const {
        ASSERT_TRUE(TextFile::WriteAll(File(name), text));
    }
    // A marker placed now (as a poured piece does).
    game::PouredPieceOfSoilScript* Pour(OreType ore, Vector3 at) {
        // The marker is activated before SetUpPieceObj() gives it its ore. After that it has its
        // id and is in the file, so tests read both without running a frame.
        GameObject* m = markers->TakeMarker(at, Quaternion::identity());
        m->SetActive(true);
        auto* script = m->GetComponent<game::PouredPieceOfSoilScript>();
        script->SetUpPieceObj(ore);
        return script;
    }
    // Counts every marker script found in the scene, poured or restored, so it has to be read
    // before a test pours more.
    int Restored() { return static_cast<int>(scene().FindAll<game::PouredPieceOfSoilScript>().size()); }
    // Searches all lines captured since the last clear. A test that wants a message from one
    // particular call clears the log just before it.
    bool Logged(const std::string& part) const {
        for (const auto& l : Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    game::PlacedPouredPiecesOfSoilManager* markers = nullptr;
    game::PlacedLampsManager* lamps = nullptr;
    game::PlacedObjectsManager* placeables = nullptr;
};

TEST_F(PlacedObjectRegistriesTest, MarkersOfCoalAndGoldComeBackOnceWithTheirSoilAndNoWrite) {
    Build();
    auto* coal = Pour(OreType::Coal, {1, 2, 3});
    auto* gold = Pour(OreType::Gold, {4, 5, 6});
    ASSERT_EQ(coal->UniqueID().size(), 36u);
    // The ids must differ, since the loop after the restart tells coal from gold by id alone.
    ASSERT_NE(coal->UniqueID(), gold->UniqueID());
    const std::string saved = Read("pouredObjData.json");
    // Copied as strings because the markers themselves do not outlive the restart.
    const std::string coalId = coal->UniqueID(), goldId = gold->UniqueID();

    Restart();
    Build();
    EXPECT_EQ(Restored(), 2);
    // Matches each marker by id, so the order in which FindAll() returns them does not matter.
    for (auto* m : scene().FindAll<game::PouredPieceOfSoilScript>()) {
        const bool isCoal = m->UniqueID() == coalId;
        EXPECT_TRUE(isCoal || m->UniqueID() == goldId);
        EXPECT_EQ(m->oreType(), isCoal ? OreType::Coal : OreType::Gold);
        // The soil has to reach the child digging area too, not just the marker's own script.
        EXPECT_EQ(m->oreForDiggingAreaManager->oreType, m->oreType());
        EXPECT_EQ(m->transform().position(), isCoal ? Vector3(1, 2, 3) : Vector3(4, 5, 6));
    }
    markers->LoadObjs();  // a second load places nothing more
    EXPECT_EQ(Restored(), 2);
    EXPECT_EQ(Read("pouredObjData.json"), saved) << "loading writes nothing";
}

TEST_F(PlacedObjectRegistriesTest, AddRemoveAndUnknownIdsKeepTheFileInStep) {
    Build();
    auto* a = Pour(OreType::Sand, {1, 0, 0});
    Pour(OreType::Sand, {2, 0, 0});
    // The same id again: one entry, the newer pose.
    GameObject* other = scene().CreateObject("Other");
    // Neither poured marker has a 9 in its position, so "9.0" in the file can come only from this
    // pose.
    other->transform().SetPosition({9, 9, 9});
    markers->AddNewObject(OreType::Sand, &other->transform(), a->UniqueID());
    // Still two entries, not three: the repeated id replaced the pose of the first one.
    EXPECT_EQ(markers->objsPositions()[OreType::Sand].size(), 2u);
    EXPECT_NE(Read("pouredObjData.json").find("9.0"), std::string::npos);
    // An id that is not registered: logged, the file untouched.
    const std::string before = Read("pouredObjData.json");
    Log::ClearCaptured();
    // Nothing was poured as Coal, so both the soil and the id are unknown to the registry here.
    markers->RemoveObj(OreType::Coal, "no-such-id");
    EXPECT_TRUE(Logged("Permanent Obj Delete Coal no-such-id"));
    EXPECT_EQ(Read("pouredObjData.json"), before);
    // The last of a soil removed: that soil is no longer listed.
    markers->RemoveObj(OreType::Sand, a->UniqueID());
    // The second Pour() result was not kept, so its id is taken from the map, where it is the one
    // entry left. The copy is needed because the removal below erases the key it came from.
    const std::string lastId = markers->objsPositions()[OreType::Sand].begin()->first;
    markers->RemoveObj(OreType::Sand, lastId);
    EXPECT_TRUE(markers->objsPositions().empty());
    // The closing quote matters: the list's own key, "itemTypes", stays in the file and must not
    // match.
    EXPECT_EQ(Read("pouredObjData.json").find("\"itemType\""), std::string::npos);

    // Lamps: two placed, one dug out: the file lists the other; removing an unknown id rewrites.
    GameObject* l1 = scene().CreateObject("Lamp1");
    GameObject* l2 = scene().CreateObject("Lamp2");
    lamps->AddNewLamp(&l1->transform(), "lamp-one");
    lamps->AddNewLamp(&l2->transform(), "lamp-two");
    lamps->RemoveLamp("lamp-one");
    EXPECT_EQ(Read("lampsData.json").find("lamp-one"), std::string::npos);
    EXPECT_NE(Read("lampsData.json").find("lamp-two"), std::string::npos);
}

TEST_F(PlacedObjectRegistriesTest, LampsAndPlaceablesComeBackWithTheirIds) {
    Build();
    GameObject* l = scene().CreateObject("Lamp");
    l->transform().SetPosition({3, 4, 5});
    lamps->AddNewLamp(&l->transform(), "lamp-a");
    // Same transform, different id and registry. Both templates add a SavedThing, so the id is
    // what shows that each registry brought back its own object.
    placeables->AddNewObject(ItemType::Lamp, &l->transform(), "thing-a");
    Restart();
    Build();
    ASSERT_EQ(lamps->lampsPositions.size(), 1u);
    EXPECT_EQ(lamps->lampsPositions.begin()->first, "lamp-a");
    // The map holds a transform, so this reads the pose of the restored object itself.
    EXPECT_EQ(lamps->lampsPositions.begin()->second->position(), Vector3(3, 4, 5));
    std::vector<std::string> ids;
    for (auto* t : scene().FindAll<SavedThing>())
        ids.push_back(t->id);
    std::sort(ids.begin(), ids.end());
    // Comparing the whole list also catches an object that was placed twice.
    EXPECT_EQ(ids, (std::vector<std::string>{"lamp-a", "thing-a"}));
}

// One damaged file and what loading it should leave behind.
struct BadFile {
    std::string name;
    std::string text;
    int restored;         // markers placed at load
    bool keptAsCorrupt;   // the file as read kept beside it
    std::string carried;  // text that the next save still holds ("" for none)
    std::string logged;   // part of the error logged
};

// Splices its arguments in as raw JSON, so callers quote an id themselves and can also pass 42 or
// an empty string. `rotation` begins with the value of z and goes on to w: the default gives "z":
// 0, "w": 1, while "0, \"w\": 0" gives a quaternion of all zeros.
std::string Lamp(const std::string& id, const std::string& position,
                 const std::string& rotation = "0, \"w\": 1") {
    return "{\"id\": " + id + ", \"position\": " + position +
           ", \"rotation\": {\"x\": 0, \"y\": 0, \"z\": " + rotation + "}}";
}
// `ore` is raw JSON as well, which lets a case write the soil as a number or as a quoted name.
std::string Entry(const std::string& ore, const std::string& lamps) {
    return "{\"itemType\": " + ore + ", \"lamps\": [" + lamps + "]}";
}
std::string Marks(const std::string& entries) {
    return "{\"itemTypes\": [" + entries + "]}";
}

TEST_F(PlacedObjectRegistriesTest, BadFilesAndRecordsCostOnlyThemselves) {
    const std::string good = Lamp("\"good-1\"", R"({"x": 1, "y": 2, "z": 3})");
    const std::string coal = Lamp("\"coal-1\"", R"({"x": 0, "y": 0, "z": 0})");
    // The first three cases break the file as a whole and restore nothing. In the others one entry
    // or record is bad and its neighbour survives. The cut at 40 characters ends right after
    // "lamps": and before its bracket, so no record is reached. An unknown soil number is the one
    // case carried on into the next save instead of being kept in a corrupt copy.
    const BadFile cases[] = {
        {"truncated", Marks(Entry("2", good)).substr(0, 40), 0, true, "", "cannot be parsed"},
        {"not an object", "[1, 2, 3]", 0, true, "", "cannot be parsed"},
        {"itemTypes not a list", R"({"itemTypes": 5})", 0, true, "", "cannot be parsed"},
        {"soil outside the enumeration", Marks(Entry("9", good) + "," + Entry("3", coal)), 1, false,
         "\"itemType\": 9", "itemType 9"},
        {"soil as a name", Marks(Entry("\"Coal\"", coal) + "," + Entry("2", good)), 1, true, "", "integer"},
        {"duplicate id",
         Marks(Entry("2", good) + "," + Entry("3", Lamp("\"good-1\"", R"({"x": 7, "y": 7, "z": 7})"))), 1,
         true, "", "already used"},
        {"id not a string", Marks(Entry("2", Lamp("42", R"({"x": 0, "y": 0, "z": 0})") + "," + good)), 1,
         true, "", "id is missing"},
        {"empty id", Marks(Entry("2", Lamp("\"\"", R"({"x": 0, "y": 0, "z": 0})") + "," + good)), 1, true, "",
         "id is missing"},
        {"position not a number",
         Marks(Entry("2", Lamp("\"x-1\"", R"({"x": 0, "y": null, "z": 0})") + "," + good)), 1, true, "",
         "position"},
        {"rotation of no length",
         Marks(Entry("2", Lamp("\"x-2\"", R"({"x": 0, "y": 0, "z": 0})", "0, \"w\": 0") + "," + good)), 1,
         true, "", "no length"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The registries of the previous case have to be gone before their file is replaced.
        Restart();
        // A copy left by the previous case would make the check for this one meaningless. Removing
        // a file that does not exist is no error.
        std::filesystem::remove(File("pouredObjData.json.corrupt"));
        Write("pouredObjData.json", c.text);
        // Backups are refreshed in the background. Waiting here means the backup is deleted after
        // it is written; otherwise the load could fall back to it and restore markers the case
        // does not expect.
        TextFile::Flush();
        std::filesystem::remove(TextFile::BackupPath(File("pouredObjData.json")));
        Log::ClearCaptured();
        Build();
        EXPECT_EQ(Restored(), c.restored);
        EXPECT_EQ(std::filesystem::exists(File("pouredObjData.json.corrupt")), c.keptAsCorrupt);
        EXPECT_TRUE(Logged(c.logged)) << "expected a log line with: " << c.logged;
        // The next save keeps what was restored and what was carried, and adds the new marker.
        Pour(OreType::Dirt, {0, 9, 0});
        const std::string after = Read("pouredObjData.json");
        // The case texts use soils 2, 3, 9 and a name, so a 1 can come only from the marker just
        // poured.
        EXPECT_NE(after.find("\"itemType\": 1"), std::string::npos);
        if (!c.carried.empty()) {
            EXPECT_NE(after.find(c.carried), std::string::npos) << after;
        }
        // For the soil outside the enumeration the restored marker is coal-1, and good-1 is found
        // inside the carried entry. In the other cases good-1 is the restored marker.
        if (c.restored > 0) {
            EXPECT_NE(after.find("good-1"), std::string::npos) << "the good record is saved again";
        }
        // The twin lies at (7, 7, 7) and nothing else in this case has a 7 in its position. The
        // first record with an id wins.
        if (c.name == "duplicate id") {
            EXPECT_EQ(after.find("7.0"), std::string::npos) << "the twin is not kept";
        }
    }
}

TEST_F(PlacedObjectRegistriesTest, ADamagedFileFallsBackToItsLastGoodCopy) {
    Build();
    Pour(OreType::Coal, {1, 1, 1});
    TextFile::Flush();  // the last good copy is refreshed in the background
    const std::string good = Read("pouredObjData.json");
    Restart();
    {
        // Written past TextFile, so the good copy is not refreshed with the damage. The inner
        // scope closes the stream before Build() reads the file.
        std::ofstream damage(File("pouredObjData.json"), std::ios::trunc);
        damage << "{ \"itemTypes\": [ {";
    }
    Build();
    EXPECT_EQ(Restored(), 1);
    EXPECT_TRUE(std::filesystem::exists(File("pouredObjData.json.corrupt")));
    EXPECT_EQ(Read("pouredObjData.json"), good) << "put back from the copy";
}

}  // namespace
}  // namespace loam::test
