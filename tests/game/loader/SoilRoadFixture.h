#pragma once
// A small world for the soil-road tests: level soil (the terrain facility with a flat generator,
// 3 x 2 x 3 chunks, the ground at y = 8.3), the terrain's volume hook attached, the soil look, and
// a bare bucket object (no vehicle) carrying the real bucket rig. Tests move the bucket by hand
// and answer the rig's "moving forward" question themselves.
#include <memory>

#include "content/BucketRig.h"
#include "content/SoilLook.h"
#include "engine/core/GameObject.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/terrainvolume/TerrainVolumeManager.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

class SoilRoadFixture : public EngineTest {
protected:
    static constexpr float kGround = 8.3f;

    terrain::VoxelTerrain* MakeTerrain(int workers = 2) {
        GameObject* go = scene().CreateObject("Terrain");
        terrainObj = go;
        auto* t = go->AddComponent<terrain::VoxelTerrain>();
        t->generator = std::make_shared<terrain::testing::FlatGenerator>(kGround);
        t->worldChunks = {3, 2, 3};
        t->workerThreads = workers;
        game::TerrainVolumeManager::Attach(*t);
        terrain = t;
        return t;
    }

    // The bucket at `position`, its lip facing +z, with the rig built on it.
    content::BucketRig MakeBucket(Vector3 position) {
        bucket = scene().CreateObject("Bucket");
        bucket->transform().SetPosition(position);
        content::BucketRigOptions options;
        options.isMovingForward = [this] { return movingForward; };
        rig = content::AttachBucketRig(scene(), bucket->transform(), look, options);
        return rig;
    }

    void BuildLook() { look = content::BuildSoilLook(scene()); }

    // Terrain, look and a bucket standing `height` above the ground at (x, z); begun.
    void MakeWorld(Vector3 bucketAt) {
        MakeTerrain();
        BuildLook();
        MakeBucket(bucketAt);
        scene().Begin();
    }

    // The cutting edge's world position.
    Vector3 Edge() const { return rig.digger->transform().position(); }

    terrain::VoxelTerrain* terrain = nullptr;
    GameObject* terrainObj = nullptr;
    GameObject* bucket = nullptr;
    content::SoilLook look;
    content::BucketRig rig;
    bool movingForward = false;
};

}  // namespace loam::test
