// Lamps, placeable objects and cave decorations standing in the soil: they stay while the soil
// holds them, break (effect left in the world, object hidden, registry entry gone) once it is dug
// away, and lamps come back lit after a restart until then.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/TextFile.h"
#include "game/world/GarlandScript.h"
#include "game/world/InCaveDecoreObjectScript.h"
#include "game/world/LampScript.h"
#include "game/world/PermanentObjBaseScript.h"
#include "game/world/PlacedLampsManager.h"
#include "game/world/PlacedObjectsManager.h"
#include "tests/game/world/TreasureTestScene.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using testing::kGround;
using testing::TreasureWorld;

// On the floor: the check sphere reaches 0.1 m into the ground below.
const Vector3 kOnTheFloor{8, kGround + 0.1f, 8};

// Parts every placed object's template has here: a break effect and a light.
void AddParts(GameObject& go, SoilHeldObject& held) {
    // From the 0.1 m height of kOnTheFloor this puts the centre of the check sphere 0.05 m below
    // the surface, where it touches the floor.
    held.checkRadiusPosition = {0, -0.15f, 0};
    GameObject* fx = go.scene().CreateObject("BreakEffect", &go.transform());
    auto* effect = fx->AddComponent<ParticleSystem>();
    // Keeps the effect silent until the object breaks, so isPlaying shows that the break started
    // it.
    effect->playOnAwake = false;
    held.lampExplosionEffect = effect;
    go.scene().CreateObject("Light", &go.transform())->AddComponent<Light>();
}

// Used both by PlaceLamp and, through lampObj, by the registry when it brings lamps back, so a
// restored lamp has the same parts as a placed one.
void LampTemplate(GameObject& go) {
    go.name = "Lamp";
    AddParts(go, *go.AddComponent<LampScript>());
}

void CrateTemplate(GameObject& go) {
    go.name = "Crate";
    auto* p = go.AddComponent<PermanentObjBaseScript>();
    // The registry files the object under this type, so it must match the key that Build gives to
    // CrateTemplate.
    p->itemType = ItemType::Chest;
    AddParts(go, *p);
}

class PlacedLampsTest : public loam::test::EngineTest {
protected:
    // Tests call it again after Restart to load the same world from the saved data. The templates
    // must be set before Begin, because saved lamps are recreated from them when the scene starts.
    void Build() {
        world = TreasureWorld::Build(scene(), {3, kGround + 1, 3});
        GameObject* reg = scene().CreateObject("Registries");
        lamps = reg->AddComponent<PlacedLampsManager>();
        lamps->lampObj = LampTemplate;
        objs = reg->AddComponent<PlacedObjectsManager>();
        objs->Obj = {{ItemType::Chest, CrateTemplate}};
        scene().Begin();
        Step();
    }
    // As the placing code does: spawned at the aim point, then given its id.
    LampScript* PlaceLamp(Vector3 at = kOnTheFloor) {
        auto* lamp = scene().Spawn(LampTemplate, at)->GetComponent<LampScript>();
        // Gives the lamp its id and also registers it: the id is in the file before another frame
        // has run.
        lamp->AddUniqueID();
        return lamp;
    }
    PermanentObjBaseScript* PlaceCrate(Vector3 at = kOnTheFloor) {
        auto* crate = scene().Spawn(CrateTemplate, at)->GetComponent<PermanentObjBaseScript>();
        crate->AddUniqueID();
        return crate;
    }
    // Reads from disk on each call, so the checks see what was really saved and not what the
    // registry holds in memory.
    std::string LampsFile() const { return TextFile::ReadAll(dataDir / "lampsData.json").value_or(""); }
    // Looks for a part of a line, as log lines also carry text the test does not care about.
    bool Logged(const std::string& part) const {
        for (const auto& l : Log::Captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    TreasureWorld world;
    PlacedLampsManager* lamps = nullptr;
    PlacedObjectsManager* objs = nullptr;
};

// Runs the program three times on the same data: the lamp is placed, then comes back and breaks,
// then must stay away.
TEST_F(PlacedLampsTest, ALampStandsLitAcrossARestartThenBreaksForGoodWhenItsSoilIsDug) {
    Build();
    LampScript* lamp = PlaceLamp();
    // Copied as a string because the lamp object does not survive the restart, while its id has to
    // be compared afterwards.
    const std::string id = lamp->UniqueID();
    ASSERT_EQ(id.size(), 36u);
    Step(30);
    EXPECT_TRUE(lamp->isBuried()) << "the floor holds it";
    EXPECT_TRUE(lamp->gameObject().activeInHierarchy());
    EXPECT_NE(LampsFile().find(id), std::string::npos);

    Restart();
    Build();
    auto restored = scene().FindAll<LampScript>();
    ASSERT_EQ(restored.size(), 1u);
    // The old pointer belongs to the scene before the restart, so it is replaced before further
    // use.
    lamp = restored[0];
    EXPECT_EQ(lamp->UniqueID(), id);
    EXPECT_NEAR(Vector3::Distance(lamp->transform().position(), kOnTheFloor), 0, 1e-4f);
    Step(10);
    EXPECT_TRUE(lamp->isBuried());
    EXPECT_TRUE(lamp->gameObject().GetComponentInChildren<Light>()->enabled()) << "it stands lit";

    // Fetched before the dig, since breaking the lamp detaches the effect from it.
    ParticleSystem* effect = lamp->lampExplosionEffect.Get();
    // A hole of 2 m radius centred 1 m below the lamp takes away all the soil the check sphere
    // could touch.
    world.Dig(kOnTheFloor + Vector3{0, -1, 0}, 2.0f);  // the floor under it is gone
    Step();
    EXPECT_FALSE(lamp->isBuried());
    EXPECT_FALSE(lamp->gameObject().activeSelf()) << "hidden";
    EXPECT_TRUE(effect->isPlaying()) << "the break effect plays";
    EXPECT_EQ(effect->transform().parent(), nullptr) << "left in the world where the lamp was";
    EXPECT_TRUE(Logged("Lamp Delete " + id));
    EXPECT_EQ(LampsFile().find(id), std::string::npos);

    Restart();
    Build();
    EXPECT_TRUE(scene().FindAll<LampScript>().empty()) << "a broken lamp does not come back";
}

// The registry holds ids grouped by type. The crate is the only one of its type, so removing it
// must drop the whole Chest group and not leave an empty one.
TEST_F(PlacedLampsTest, APlaceableObjectDugOutLeavesItsRegistryUnderItsType) {
    Build();
    PermanentObjBaseScript* crate = PlaceCrate();
    const std::string id = crate->UniqueID();
    Step(10);
    ASSERT_TRUE(crate->isBuried());
    // The count is taken before the dig, so the missing group below means a removal and not a
    // crate that was never registered.
    ASSERT_EQ(objs->objsPositions()[ItemType::Chest].count(id), 1u);
    world.Dig(kOnTheFloor + Vector3{0, -1, 0}, 2.0f);
    Step();
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_TRUE(Logged("Permanent Obj Delete Chest " + id));
    EXPECT_FALSE(objs->objsPositions().contains(ItemType::Chest));
}

// A lamp with no terrain around it is hidden and taken out of the file, and the other lamp's entry
// has to survive that rewrite.
TEST_F(PlacedLampsTest, ALampOutsideTheWorldIsRemovedWithALogLineAndTheOthersStay) {
    Build();
    LampScript* good = PlaceLamp();
    LampScript* lost = PlaceLamp({8, kGround + 0.1f, 400});  // past the terrain's far edge (32 m)
    const std::string goodId = good->UniqueID(), lostId = lost->UniqueID();
    ASSERT_NE(LampsFile().find(lostId), std::string::npos) << "registered at placing";
    Step(2);
    EXPECT_TRUE(Logged("lies outside the world; removed"));
    EXPECT_FALSE(lost->gameObject().activeSelf());
    EXPECT_EQ(LampsFile().find(lostId), std::string::npos);
    EXPECT_NE(LampsFile().find(goodId), std::string::npos) << "nothing else lost";
    EXPECT_TRUE(good->isBuried());
}

// Placed where the sphere touches nothing while ground lies below (in the air of a cave), or wholly
// inside the ground (the terrain's collision is only its surface, the voxels say solid).
struct Placement {
    const char* name;
    Vector3 at;
    // Expected at the very first check: true means the lamp is no longer buried and its id has
    // left the file.
    bool breaks;
};

class PlacementTest : public PlacedLampsTest, public ::testing::WithParamInterface<Placement> {};

// A lamp deep in the ground touches no collision surface, so the physics query alone would call it
// loose; the voxel density is what keeps it. The lamp 2 m up has neither and breaks.
TEST_P(PlacementTest, ALampBreaksAtItsFirstTestOnlyWhenNothingHoldsIt) {
    Build();
    LampScript* lamp = PlaceLamp(GetParam().at);
    const std::string id = lamp->UniqueID();
    Step();
    EXPECT_EQ(!lamp->isBuried(), GetParam().breaks);
    // The file has to agree with the lamp's state: an id stays exactly as long as the lamp stands.
    EXPECT_EQ(LampsFile().find(id) == std::string::npos, GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(Placement{"OnTheFloor", kOnTheFloor, false},
                      Placement{"InTheAirAboveGround", kOnTheFloor + Vector3{0, 2, 0}, true},
                      Placement{"DeepInsideTheGround", kOnTheFloor + Vector3{0, -3, 0}, false}),
    loam::test::CaseName{});

struct DecorationCase {
    const char* name;
    // The two cases, 5 s and 15 s, lie on either side of the ten-second limit for the effect.
    float digAfter;  // seconds after the scene loaded
    bool effect;
};

class DecorationTest : public PlacedLampsTest, public ::testing::WithParamInterface<DecorationCase> {};

// Skips Build because a decoration belongs to the scene and needs no registry. It must be in place
// before Begin, as its ten seconds count from the load.
TEST_P(DecorationTest, ADecorationDugOutIsHiddenWithTheEffectOnlyAfterTheFirstTenSeconds) {
    world = TreasureWorld::Build(scene(), {3, kGround + 1, 3});
    GameObject* deco = scene().CreateObject("Stalagmite");
    deco->transform().SetPosition(kOnTheFloor);
    auto* script = deco->AddComponent<InCaveDecoreObjectScript>();
    AddParts(*deco, *script);
    scene().Begin();
    Step(static_cast<int>(GetParam().digAfter * 60));
    ASSERT_TRUE(script->isBuried());
    world.Dig(kOnTheFloor + Vector3{0, -1, 0}, 2.0f);
    // Decorations are checked at intervals and not on each frame, so one full interval plus a
    // frame is sure to include a check after the dig.
    Step(static_cast<int>(InCaveDecoreObjectScript::kCheckInterval * 60) + 1);
    EXPECT_FALSE(script->isBuried());
    EXPECT_FALSE(deco->activeSelf());
    // Being hidden is expected in both cases; only the effect depends on the time.
    EXPECT_EQ(script->lampExplosionEffect->isPlaying(), GetParam().effect);
}

INSTANTIATE_TEST_SUITE_P(Times, DecorationTest,
                         ::testing::Values(DecorationCase{"At5s", 5, false},
                                           DecorationCase{"At15s", 15, true}),
                         loam::test::CaseName{});

struct GarlandCase {
    const char* name;
    int colours, materials;
    // True when the second material is expected to be replaced, which takes at least one colour
    // and one material.
    bool materialChanges;
};

class GarlandTest : public loam::test::EngineTest, public ::testing::WithParamInterface<GarlandCase> {};

TEST_P(GarlandTest, TheLightAndTheSecondMaterialComeFromTheSameIndexAndNoneOutOfRange) {
    const GarlandCase& c = GetParam();
    // Each round starts afresh and may choose another index, so the checks are written to hold for
    // whichever one comes up.
    for (int run = 0; run < 8; ++run) {
        Restart();
        GameObject* go = scene().CreateObject("Garland");
        auto* g = go->AddComponent<GarlandScript>();
        g->pointLight = go->AddComponent<Light>();
        g->meshRenderer = go->AddComponent<MeshRenderer>();
        // Kept aside so that the test can recognise the original material when nothing should
        // replace it.
        auto bulb = std::make_shared<Material>();
        g->meshRenderer->materials = {std::make_shared<Material>(), bulb};
        // The red value gives the index away: 0.1 for index 0, 0.2 for 1 and 0.3 for 2. The
        // light's colour can then be compared with chosen().
        for (int i = 0; i < c.colours; ++i)
            g->lightColors.push_back(Color{0.1f * static_cast<float>(i + 1), 0, 0, 1});
        for (int i = 0; i < c.materials; ++i)
            g->lightMaterials.push_back(std::make_shared<Material>());
        scene().Begin();
        Step();
        // With no colours there is nothing to choose: the index stays at -1 and the material is
        // left alone.
        if (c.colours == 0) {
            EXPECT_EQ(g->chosen(), -1);
            EXPECT_EQ(g->meshRenderer->materials[1], bulb);
            continue;
        }
        ASSERT_GE(g->chosen(), 0);
        ASSERT_LT(g->chosen(), c.colours);
        EXPECT_FLOAT_EQ(g->pointLight->color.r, 0.1f * static_cast<float>(g->chosen() + 1));
        // The same index must fit both lists. With three colours and one material only index 0
        // does, although the range check above would also let 1 and 2 through.
        if (c.materialChanges)
            EXPECT_EQ(g->meshRenderer->materials[1], g->lightMaterials[g->chosen()]);
        else
            EXPECT_EQ(g->meshRenderer->materials[1], bulb);
    }
}

// Covers equal lists, a shorter material list, no materials, and nothing at all, which are the
// cases where one shared index could run past an end.
INSTANTIATE_TEST_SUITE_P(Lists, GarlandTest,
                         ::testing::Values(GarlandCase{"ThreeAndThree", 3, 3, true},
                                           GarlandCase{"MoreColoursThanMaterials", 3, 1, true},
                                           GarlandCase{"NoMaterials", 3, 0, false},
                                           GarlandCase{"Empty", 0, 0, false}),
                         loam::test::CaseName{});

}  // namespace
}  // namespace loam::game
