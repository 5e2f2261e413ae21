#pragma once
// A small world for the player's tests: a flat floor (top at y = 0, 40 m square, on the "terrain"
// layer) and the player standing on it at the origin, facing +Z: a body with a CharacterController
// (radius 0.35, height 1.8) and a PlayerController, and a camera 0.7 m above the body's centre.
// Frames are 1/60 s unless a test says otherwise.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/player/PlayerController.h"
#include "tests/support/EngineTest.h"

namespace loam::test {

class PlayerTest : public EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem<InputSystem>();
        engine->AddSubsystem<UISystem>();
        engine->AddSubsystem<PhysicsWorld>();
        engine->AddSubsystem<TweenManager>();
        floor = scene().CreateObject("Floor");
        floor->layer = LayerMask::kTerrain;
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({40, 1, 40});

        body = scene().CreateObject("Player");
        body->layer = LayerMask::kPlayer;
        body->transform().SetPosition({0, 0.92f, 0});
        capsule = body->AddComponent<CharacterController>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        player = body->AddComponent<game::PlayerController>();
        GameObject* eye = scene().CreateObject("PlayerCamera", &body->transform());
        eye->transform().SetLocalPosition({0, 0.7f, 0});
        camera = eye->AddComponent<Camera>();
        player->cam = camera;
    }

    // Begins the scene and lets the player settle on the floor.
    void Begin() {
        scene().Begin();
        Frames(10);
    }
    void Frames(int n) { Step(n, kFrame); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    Vector3 feet() const { return body->transform().position() - Vector3{0, 0.9f, 0}; }

    GameObject* floor = nullptr;
    GameObject* body = nullptr;
    CharacterController* capsule = nullptr;
    game::PlayerController* player = nullptr;
    Camera* camera = nullptr;
};

}  // namespace loam::test
