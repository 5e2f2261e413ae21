#pragma once
// The wheel loader as the game builds it (on the running scene), on test ground: flat or sloped
// triangle meshes on the terrain layer, stepped in whole physics steps (one 0.02 s step per frame).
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
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace loam::test {

class LoaderTest : public PhysicsTest {
protected:
    void Seconds(float s) { StepPhysics(static_cast<int>(std::lround(s / 0.02f))); }
    // A new engine with its physics world and a begun scene, for each case of a table.
    void Fresh() {
        StartEngine();
        engine->AddSubsystem<PhysicsWorld>();
        scene().Begin();
    }

    MeshCollider* Ground(Vector3 at, int cells, float cell, float slopeDeg = 0, const char* name = "Ground") {
        GameObject* go = scene().CreateObject(name);
        go->layer = LayerMask::kTerrain;
        go->tag = "Terrain";
        go->transform().SetPosition(at);
        auto* mesh = go->AddComponent<MeshCollider>();
        TriangleMesh g = FlatGrid(cells, cell, 0, slopeDeg);
        mesh->SetMesh(std::move(g.vertices), std::move(g.indices));
        return mesh;
    }
    // The loader on the ground point `at` facing `yaw`, settled for a second.
    content::LoaderParts Loader(Vector3 at = {}, float yaw = 0, bool settle = true) {
        content::LoaderParts p = content::BuildLoader(scene(), at, yaw);
        if (settle) Seconds(1.0f);
        return p;
    }
    Vector3 Position(const content::LoaderParts& p) const { return p.root->transform().position(); }
    float Yaw(const content::LoaderParts& p) const { return p.root->transform().eulerAngles().y; }
};

}  // namespace loam::test
