/*
 * Checks a static running total of dug volume, first through direct calls to AddVolume and
 * MinusVolume, then through a real voxel terrain whose digs reach the total by way of Attach. The
 * first test sets the total by hand around its cases, while the terrain tests count on finding 0
 * after the engine starts. Both terrain tests call Attach before scene().Begin() and dig in solid
 * rock, so the number of emptied voxels is known in advance.
 */
#include "game/terrainvolume/TerrainVolumeManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/terrain/VoxelTerrain.h"
#include "tests/support/EngineTest.h"

namespace loam::game {
namespace {

using terrain::ActionType;
using terrain::BrushType;

// An increase counts when it lies above 0 and below 10. 9.99 is added in full, 10 is dropped whole
// instead of being cut down to the limit, and -3 leaves the total at 0.
TEST(TerrainVolumeManager, AddsOnlySmallIncreases) {
    TerrainVolumeManager::lastSavedVolume = 0;
    struct Case {
        float add;
        float expected;
    };
    for (const Case& c :
         {Case{9, 9}, Case{10, 0}, Case{0, 0}, Case{-3, 0}, Case{0.5f, 0.5f}, Case{9.99f, 9.99f}}) {
        TerrainVolumeManager::lastSavedVolume = 0;
        TerrainVolumeManager::AddVolume(c.add);
        EXPECT_FLOAT_EQ(TerrainVolumeManager::lastSavedVolume, c.expected) << c.add;
    }
    TerrainVolumeManager::lastSavedVolume = 3.7f;
    TerrainVolumeManager::MinusVolume(5);
    EXPECT_FLOAT_EQ(TerrainVolumeManager::lastSavedVolume, -1.3f);  // no bounds
    TerrainVolumeManager::lastSavedVolume = 0;
}

// All rock: every dig's emptied voxels are known exactly.
class Rock : public terrain::TerrainGenerator {
public:
    void Generate(terrain::ChunkCoord, terrain::VoxelChunk& chunk) const override {
        chunk.SetUniformTexture(0);
        chunk.SetUniformDensity(-terrain::kGroundClamp);
    }
};

class TerrainVolumeHookTest : public loam::test::EngineTest {};

TEST_F(TerrainVolumeHookTest, DigsOfTheTerrainFeedTheAccumulatorThroughTheHook) {
    GameObject* go = scene().CreateObject("Terrain");
    auto* t = go->AddComponent<terrain::VoxelTerrain>();
    t->generator = std::make_shared<Rock>();
    t->worldChunks = {2, 2, 2};
    TerrainVolumeManager::Attach(*t);
    scene().Begin();
    // Building the world during Begin() must not count as digging.
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 0);

    // Empties 7 voxels (a voxel and its six neighbours): counted.
    t->Modify({8, 8, 8}, BrushType::Sphere, ActionType::Dig, 0, 0.5f, 0.6f);
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 7);
    // Empties 12 more in the same chunk: 10 or more at once is not counted.
    t->Modify({4.25f, 4.25f, 4}, BrushType::Cube, ActionType::Dig, 0, 0.5f, 0.6f);
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 7);
    // A rebuild that empties nothing more adds nothing.
    t->Modify({8, 8, 8}, BrushType::Sphere, ActionType::Dig, 0, 0.02f, 0.6f);
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 7);
    // The log shows what was measured, not what was added: the refused 12 and the empty 0 each
    // leave a message too.
    EXPECT_EQ(Log::Count("Volume difference during save: 7"), 1);
    EXPECT_EQ(Log::Count("Volume difference during save: 12"), 1);
    EXPECT_EQ(Log::Count("Volume difference during save: 0"), 1);

    // Buffered: reaches the accumulator when the rebuild is installed, a frame later.
    t->ModifyAsyncBuffered({24, 8, 8}, BrushType::Sphere, ActionType::Dig, 0, 0.5f, 0.6f);
    Step();
    Step();
    // The second sphere lands in untouched rock and empties 7 voxels again, so 7 + 7 = 14.
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 14);
    TerrainVolumeManager::MinusVolume(TerrainVolumeManager::lastSavedVolume);
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 0);
}

TEST_F(TerrainVolumeHookTest, TheAccumulatorStartsAtZeroWithEachEngine) {
    GameObject* go = scene().CreateObject("Terrain");
    auto* t = go->AddComponent<terrain::VoxelTerrain>();
    t->generator = std::make_shared<Rock>();
    t->worldChunks = {1, 1, 1};
    TerrainVolumeManager::Attach(*t);
    scene().Begin();
    // The dig leaves 7 in the total, so that the 0 after Restart() proves a reset and not just an
    // unused counter.
    t->Modify({8, 8, 8}, BrushType::Sphere, ActionType::Dig, 0, 0.5f, 0.6f);
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 7);
    Restart();
    EXPECT_EQ(TerrainVolumeManager::lastSavedVolume, 0);
}

}  // namespace
}  // namespace loam::game
