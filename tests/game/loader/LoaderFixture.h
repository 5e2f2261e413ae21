#pragma once
// The wheel loader as the game builds it, on test ground: flat or sloped triangle meshes on the
// terrain layer, stepped in whole physics steps (one 0.02 s step per frame).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/LoaderBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

class LoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<PhysicsWorld>();
    }
    void StepPhysics(int steps = 1) { engine->Step(steps, 0.02); }
    void Seconds(float s) { StepPhysics(static_cast<int>(std::lround(s / 0.02f))); }

    // A square grid of `cells` × `cells` quads of `cell` metres centred on (cx, cz), rising by
    // tan(slopeDeg) per metre along +Z.
    static TriangleMesh Grid(int cells, float cell, float slopeDeg = 0, float y = 0) {
        TriangleMesh m;
        const float half = cells * cell * 0.5f;
        const float rise = std::tan(slopeDeg * Mathf::Deg2Rad);
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x) {
                const float pz = z * cell - half;
                m.vertices.push_back({x * cell - half, y + pz * rise, pz});
            }
        const auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x) {
                m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
                m.indices.insert(m.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
            }
        return m;
    }
    MeshCollider* Ground(Vector3 at, int cells, float cell, float slopeDeg = 0, const char* name = "Ground") {
        GameObject* go = scene().CreateObject(name);
        go->layer = LayerMask::kTerrain;
        go->tag = "Terrain";
        go->transform().SetPosition(at);
        auto* mesh = go->AddComponent<MeshCollider>();
        TriangleMesh g = Grid(cells, cell, slopeDeg);
        mesh->SetMesh(std::move(g.vertices), std::move(g.indices));
        return mesh;
    }
    // The loader on the ground point `at` facing `yaw`, settled for a second.
    content::LoaderParts Loader(Vector3 at = {}, float yaw = 0, bool settle = true) {
        content::LoaderParts p = content::BuildLoader(scene(), at, yaw);
        if (!began_) {
            scene().Begin();
            began_ = true;
        }
        if (settle) Seconds(1.0f);
        return p;
    }
    Vector3 Position(const content::LoaderParts& p) const { return p.root->transform().position(); }
    float Yaw(const content::LoaderParts& p) const { return p.root->transform().eulerAngles().y; }

    bool began_ = false;
};

}  // namespace loam::test
