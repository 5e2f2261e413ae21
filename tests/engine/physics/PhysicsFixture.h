#pragma once
// A fresh Engine with a temporary data directory and a physics world, plus helpers that build
// the few objects the physics tests need.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<PhysicsWorld>();
        scene().Begin();
    }

    // Runs `steps` frames of exactly one fixed step (0.02 s) each.
    void StepPhysics(int steps = 1) { engine->Step(steps, 0.02); }

    GameObject* Object(const std::string& name, Vector3 position = {}, int layer = 0) {
        GameObject* go = scene().CreateObject(name);
        go->layer = layer;
        go->transform().SetPosition(position);
        return go;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    // A flat square grid mesh in the XZ plane at height y: `cells` × `cells` quads of `cell`
    // metres, two triangles each, centred on the object's origin; with `slopeDeg` it rises along +Z
    // by that angle (through y at the centre).
    static TriangleMesh FlatGrid(int cells, float cell, float y = 0, float slopeDeg = 0) {
        TriangleMesh m;
        const float half = cells * cell * 0.5f;
        const float rise = std::tan(slopeDeg * Mathf::Deg2Rad);
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
                m.vertices.push_back({x * cell - half, y + (z * cell - half) * rise, z * cell - half});
        const auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                m.indices.insert(m.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        return m;
    }
    MeshCollider* Ground(const std::string& name, int cells = 20, float cell = 1.0f,
                         int layer = LayerMask::kTerrain) {
        GameObject* go = Object(name, {}, layer);
        go->tag = "Terrain";
        auto* mesh = go->AddComponent<MeshCollider>();
        TriangleMesh grid = FlatGrid(cells, cell);
        mesh->SetMesh(std::move(grid.vertices), std::move(grid.indices));
        return mesh;
    }
};

}  // namespace loam::test
