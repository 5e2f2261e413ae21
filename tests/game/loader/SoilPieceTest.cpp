// Loose soil pieces and the ore processor, with the real templates on level soil.
#include <gtest/gtest.h>

#include "content/SoilPieceTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/TextFile.h"
#include "engine/terrain/TerrainGenerator.h"
#include "engine/terrain/VoxelChunk.h"
#include "game/loader/BucketSoilSpawnerManager.h"
#include "game/loader/DirtFilnessManagerScript.h"
#include "game/world/DugOutSoilPieceScript.h"
#include "game/world/GrizzlyScreenBladesRotation.h"
#include "game/world/GrizzlyScreenScript.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"
#include "game/world/PouredPieceOfSoilScript.h"
#include "tests/game/loader/SoilRoadFixture.h"
#include "tests/game/ui/TutorialTestScene.h"

namespace loam::test {
namespace {

using game::DugOutSoilPieceScript;
using game::OreType;

// Drops soil pieces on the flat terrain, with a pool to draw them from and the registry that
// records where they poured. MakeSoilWorld leaves the scene unbegun so that a test can still swap
// the generator or add colliders; the test then calls Begin itself before it drops a piece.
class SoilPieceTest : public SoilRoadFixture {
protected:
    void MakeSoilWorld() {
        MakeTerrain();
        BuildLook();
        registry = scene().CreateObject("Registries")->AddComponent<game::PlacedPouredPiecesOfSoilManager>();
        registry->Obj = content::PouredMarkerTemplate();
        // The piece template is made from `look`, so BuildLook has to run first.
        pieces.SetTemplate(content::SoilPieceTemplate(look));
    }
    // A piece of `ore` let go at `at`, as the unloader does it.
    DugOutSoilPieceScript* Drop(OreType ore, Vector3 at) {
        GameObject* go = pieces.Take(scene(), at, Quaternion::identity());
        auto* piece = go->GetComponent<DugOutSoilPieceScript>();
        // The soil is chosen before the object goes active, so the piece already has its texture
        // and material when it starts to fall.
        piece->SetUpSoilPiece(ore);
        go->SetActive(true);
        return piece;
    }
    // Counts captured lines equal to `text` as a whole, not lines that merely contain it. The
    // count runs from the last Log::ClearCaptured, so a test clears the log before the part it
    // measures.
    int Logged(const std::string& text) const {
        int n = 0;
        for (const auto& l : Log::Captured())
            n += l.text == text;
        return n;
    }
    // Adds up the voxels that are not empty over the chunks of the world. It relies on each
    // chunk's EmptyCount, which is why SlopeGenerator recounts after writing densities directly.
    int SolidVoxels() const {
        int solid = 0;
        const auto& w = terrain->world();
        for (int z = 0; z < w.Size().z; ++z)
            for (int y = 0; y < w.Size().y; ++y)
                for (int x = 0; x < w.Size().x; ++x)
                    solid += terrain::kChunkVoxels - w.Chunk({x, y, z}).EmptyCount();
        return solid;
    }

    game::PlacedPouredPiecesOfSoilManager* registry = nullptr;
    game::ObjectPool pieces;
};

TEST_F(SoilPieceTest, APieceThatLandsPoursOnceWithItsSoilsTextureAndLeavesASavedMarker) {
    MakeSoilWorld();
    scene().Begin();
    struct {
        OreType ore;
        int texture;
        const char* clip;
    } const cases[] = {{OreType::Gold, 1, "stones_pouring"},
                       {OreType::Sand, 0, "sand_pouring"},
                       {OreType::None, 0, "sand_pouring"}};
    float x = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(game::EnumNameOrNumber(c.ore));
        // Cleared for each case, so the count of 1 below belongs to this piece alone.
        Log::ClearCaptured();
        DugOutSoilPieceScript* piece = Drop(c.ore, {x, kGround + 2, 8});
        // The pieces land at x = 6, 14 and 22, so each pours on soil the others have not raised.
        x += 8;
        EXPECT_EQ(piece->textureIndex, c.texture);
        Step(120);
        EXPECT_EQ(Logged("Soil Piece Touched The Ground"), 1);
        EXPECT_FALSE(piece->isSoilPartActive());
        EXPECT_FALSE(piece->gameObject().activeSelf()) << "hidden, back in the pool";
        ASSERT_TRUE(registry->objsPositions().contains(c.ore));
    }
    Step(60);
    // Each marker is buried in its poured soil and saved with its soil.
    int buried = 0;
    for (auto* m : scene().FindAll<game::PouredPieceOfSoilScript>())
        buried += m->isBuried();
    EXPECT_EQ(buried, 3);
    // A missing file reads as an empty string, so the two searches below fail as expectations
    // instead of throwing on an empty optional.
    const std::string saved = TextFile::ReadAll(registry->savePath()).value_or("");
    EXPECT_NE(saved.find("\"itemType\": 5"), std::string::npos);
    // 0 is OreType::None: a piece without a soil still leaves a saved marker.
    EXPECT_NE(saved.find("\"itemType\": 0"), std::string::npos);
}

// The ore's value is the index into the piece's own SoilMaterials. With two entries left, Gold's
// index lies past the end and the coal material stays; Dirt, index 1, is still in range and
// replaces it. So the fallback is the material last shown, not entry 0.
TEST_F(SoilPieceTest, APiecesMaterialFollowsItsSoilAndStaysWhenTheListIsTooShort) {
    MakeSoilWorld();
    scene().Begin();
    DugOutSoilPieceScript* coal = Drop(OreType::Coal, {10, kGround + 5, 8});
    EXPECT_EQ(coal->soilPieceMeshRenderer->material(), look.materials[static_cast<size_t>(OreType::Coal)]);
    coal->SoilMaterials.resize(2);  // None and Dirt only
    coal->SetUpSoilPiece(OreType::Gold);
    EXPECT_EQ(coal->soilPieceMeshRenderer->material(), look.materials[static_cast<size_t>(OreType::Coal)]);
    coal->SetUpSoilPiece(OreType::Dirt);
    EXPECT_EQ(coal->soilPieceMeshRenderer->material(), look.materials[static_cast<size_t>(OreType::Dirt)]);
}

TEST_F(SoilPieceTest, APieceOnTheLoaderNeverPours) {
    MakeSoilWorld();
    GameObject* loader = scene().CreateObject("WheelLoader");
    loader->layer = LayerMask::kVehicle;
    // The box is 2 m high around a centre 1 m above the ground, so its top is at kGround + 2. The
    // piece is let go half a metre above that and meets the vehicle layer before any terrain.
    loader->transform().SetPosition({10, kGround + 1, 8});
    loader->AddComponent<BoxCollider>()->SetSize({3, 2, 3});
    scene().Begin();
    Log::ClearCaptured();
    DugOutSoilPieceScript* piece = Drop(OreType::Sand, {10, kGround + 2.5f, 8});
    Step(180);
    EXPECT_TRUE(piece->isSoilPartActive());
    EXPECT_EQ(Logged("Soil Piece Touched The Ground"), 0);
    // A lower bound, because the fall and the settling take up part of the 180 steps.
    EXPECT_GE(Logged("Object touched: WheelLoader"), 10) << "every 0.1 s while it rests there";
    EXPECT_TRUE(registry->objsPositions().empty());
}

// Ground rising 0.1 m per metre along x: the voxel layers sit at every depth under the surface,
// as they do under real ground.
class SlopeGenerator : public terrain::TerrainGenerator {
public:
    // Fills one chunk from world positions, so neighbouring chunks agree at their border. Density
    // is the height above the surface, negative in soil and positive in air: at x = 10 the surface
    // is at 7, so a voxel at y = 6.8 gets -0.2 m times the unit scale. It keeps no state between
    // calls.
    void Generate(terrain::ChunkCoord c, terrain::VoxelChunk& chunk) const override {
        using namespace terrain;
        chunk.SetUniformTexture(0);
        int16_t* d = chunk.MutableDensity();
        for (int z = 0; z < kChunkSize; ++z)
            for (int y = 0; y < kChunkSize; ++y)
                for (int x = 0; x < kChunkSize; ++x) {
                    const float wx = static_cast<float>(c.x * kChunkSize + x) * kVoxelSize;
                    const float wy = static_cast<float>(c.y * kChunkSize + y) * kVoxelSize;
                    // The clamp to one metre either way bounds the value before it is narrowed to
                    // 16 bits.
                    const float v =
                        std::fmax(-1.0f, std::fmin(1.0f, wy - Height(wx))) * kDensityUnitsPerMetre;
                    d[VoxelIndex(x, y, z)] = static_cast<int16_t>(std::lrint(v));
                }
        chunk.Compact();
        // The densities were written through a raw pointer, so the empty count is refreshed here;
        // SolidVoxels reads it.
        chunk.RecountEmpty();
    }
    // Shared with the test below, which uses it to set pieces exactly on the surface.
    static float Height(float x) { return 6.0f + 0.1f * x; }
};

TEST_F(SoilPieceTest, OnePouredPieceBringsBackAboutOneVoxel) {
    MakeSoilWorld();
    // Replaces the flat generator while the scene has not begun, so no flat chunk is counted in
    // `before`.
    terrain->generator = std::make_shared<SlopeGenerator>();
    terrain->workerThreads = 0;
    scene().Begin();
    Step(2);
    const int before = SolidVoxels();
    constexpr int kPieces = 80;
    for (int i = 0; i < kPieces; ++i) {
        // x runs from 3 to 42.5 and z cycles through five rows 7 m apart, so pieces in one row are
        // 2.5 m from each other. The surface rises 0.05 m from piece to piece, which spreads the
        // pours over different depths within a voxel.
        const float x = 3.0f + 0.5f * static_cast<float>(i % 80);
        const float z = 6.0f + 7.0f * static_cast<float>(i % 5);
        Drop(OreType::Sand, {x, SlopeGenerator::Height(x) + content::kSoilPieceRadius, z})->DiggerWork();
    }
    // DiggerWork only buffers its edit; the soil is there to count after the terrain has had its
    // frames.
    Step(3);
    const int added = SolidVoxels() - before;
    // About one voxel per piece (the default brush of size 4 would bring back hundreds).
    EXPECT_GE(added, kPieces / 2);
    EXPECT_LE(added, kPieces * 2);
}

class ProcessorTest : public SoilRoadFixture {
protected:
    // Unlike MakeSoilWorld, this begins the scene and takes a step, so tests can hold pieces at
    // once. The box offset of 2 m on a processor 1 m up centres the zone at (20, kGround + 3, 20),
    // the height at which the tests hold their pieces.
    void MakeProcessorWorld(Quaternion turn = Quaternion::identity()) {
        MakeTerrain();
        BuildLook();
        tutorial =
            game::test::BuildTutorialScene(scene(),
                                           game::test::MakePool({game::test::MakeOrder(OreType::Sand, 2),
                                                                 game::test::MakeOrder(OreType::Coal, 1)}),
                                           2);
        GameObject* go = scene().CreateObject("OreProcessor");
        go->transform().SetPosition({20, kGround + 1, 20});
        go->transform().SetRotation(turn);
        processor = go->AddComponent<game::GrizzlyScreenScript>();
        processor->boxSize = {4, 1, 1};
        processor->boxPosition = {0, 2, 0};
        pieces.SetTemplate(content::SoilPieceTemplate(look));
        scene().Begin();
        Step();
    }
    // A piece held still at `at` (no gravity) so that the zone sees it.
    DugOutSoilPieceScript* Hold(OreType ore, Vector3 at) {
        GameObject* go = pieces.Take(scene(), at, Quaternion::identity());
        go->GetComponent<Rigidbody>()->SetKinematic(true);
        auto* piece = go->GetComponent<DugOutSoilPieceScript>();
        piece->SetUpSoilPiece(ore);
        go->SetActive(true);
        return piece;
    }
    std::vector<std::string> Received() const {
        std::vector<std::string> out;
        // rfind with position 0 tests for the prefix only; 25 is its length with the trailing
        // space, so what remains is the ore's name. The names keep the order in which they were
        // logged.
        for (const auto& l : Log::Captured())
            if (l.text.rfind("New Soil Piece Received: ", 0) == 0) out.push_back(l.text.substr(25));
        return out;
    }
    game::test::TutorialScene tutorial;
    game::GrizzlyScreenScript* processor = nullptr;
    game::ObjectPool pieces;
};

TEST_F(ProcessorTest, EveryPieceInTheZoneCreditsOneUnitInQueryOrderAndGoes) {
    MakeProcessorWorld();
    Log::ClearCaptured();
    auto* a = Hold(OreType::Sand, {19, kGround + 3, 20});
    auto* b = Hold(OreType::Sand, {20, kGround + 3, 20});
    auto* c = Hold(OreType::Coal, {21, kGround + 3, 20});
    Step(8);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Sand", "Sand", "Coal"}));
    for (auto* p : {a, b, c}) {
        EXPECT_FALSE(p->isSoilPartActive());
        EXPECT_FALSE(p->gameObject().activeSelf());
    }
    const auto& slots = tutorial.orders.orders->chosenOrderDatas;
    ASSERT_EQ(slots.size(), 2u);
    int sand = 0, coal = 0;
    // Summed by ore, so the check does not depend on which slot holds which order. The conditional
    // picks the variable that is added to.
    for (const auto& s : slots) {
        ASSERT_TRUE(s.has_value());
        (s->neededOre == OreType::Sand ? sand : coal) += s->recievedSoilNumber;
    }
    EXPECT_EQ(sand, 2);
    EXPECT_EQ(coal, 1);
    // A piece already given up (poured) that rolls in is ignored.
    Log::ClearCaptured();
    // Held at the zone's centre, so only its given-up state can keep it from being received.
    auto* poured = Hold(OreType::Sand, {20, kGround + 3, 20});
    poured->ActivatePart(false);
    Step(8);
    EXPECT_TRUE(Received().empty());
}

// Two pieces are held in the zone because one could not show the "once": a step forward per piece
// would carry the tutorial past GroundInProcessorStep.
TEST_F(ProcessorTest, TheTutorialMovesOnOnceFromGroundDugUp) {
    MakeProcessorWorld();
    processor->StartTask(tutorial.tutorial->PlayCurrentTutorialStep(game::TutorialStepType::GroundDugUpStep));
    Hold(OreType::Sand, {19, kGround + 3, 20});
    Hold(OreType::Sand, {21, kGround + 3, 20});
    Step(8);
    EXPECT_EQ(tutorial.tutorial->curTutorStep(), game::TutorialStepType::GroundInProcessorStep);
}

// A quarter turn about y swings the box's long side from x to z. Both pieces are 1.5 m from the
// centre, so a zone that ignored the turn would receive Sand instead of Coal.
TEST_F(ProcessorTest, TheZoneTurnsWithTheProcessorButNotItsOffset) {
    MakeProcessorWorld(Quaternion::Euler(0, 90, 0));
    Log::ClearCaptured();
    Hold(OreType::Sand, {21.5f, kGround + 3, 20});  // beside the unturned box's end: outside
    Hold(OreType::Coal, {20, kGround + 3, 21.5f});  // along the turned box: inside
    Step(8);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Coal"}));
}

TEST_F(ProcessorTest, TheBladesTurnOppositeWaysAndTheAngleWraps) {
    MakeProcessorWorld();
    auto* blades = processor->gameObject().AddComponent<game::GrizzlyScreenBladesRotation>();
    blades->leftBlade = &scene().CreateObject("L", &processor->transform())->transform();
    blades->rightBlade = &scene().CreateObject("R", &processor->transform())->transform();
    // FixedUpdate is called directly so that the number of turns is exact: 100 calls of 5 degrees
    // make 500, which wraps to 140. The right blade mirrors it, 360 - 140 = 220.
    for (int i = 0; i < 100; ++i)
        blades->FixedUpdate();
    EXPECT_FLOAT_EQ(blades->curZRotation, 140);  // 500 degrees
    EXPECT_NEAR(blades->leftBlade->localEulerAngles().z, 140, 1e-3f);
    EXPECT_NEAR(blades->rightBlade->localEulerAngles().z, 220, 1e-3f);
}

}  // namespace
}  // namespace loam::test
