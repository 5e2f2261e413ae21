// The wheel loader in the real main scene (started as the executable starts it, headless): one
// physics step while it drives into the ground with its bucket down and 100 soil pieces fall and
// roll in front of it (goal: ≤ 1 ms on the main thread), and the vehicle's own part of the step, its
// wheels' rays, suspension, grip and drive (goal: ≤ 50 µs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/internal/World.h"

namespace loam {
namespace {

struct LoaderScene {
    app::GameSession session;
    VehicleController* vehicle = nullptr;
    Vector3 home;
    Quaternion homeRotation;
    std::vector<Rigidbody*> pieces;
    int stepsSinceReset = 0;

    bool Start() {
        app::LaunchOptions o;
        o.headless = true;
        o.scene = "main";
        o.seed = 1;
        o.frames = 60;  // the terrain around home is built and installed
        o.dataDir = (std::filesystem::temp_directory_path() / "loam-bench-loader").string();
        std::filesystem::remove_all(o.dataDir);
        if (session.Start(o) != 0) return false;
        Log::SetConsole(false);
        session.Run();
        Scene& scene = session.engine().scene();
        vehicle = scene.FindFirst<VehicleController>();
        if (!vehicle) return false;
        home = vehicle->transform().position();
        homeRotation = vehicle->transform().rotation();
        for (int i = 0; i < 100; ++i) {
            GameObject* go = scene.CreateObject("SoilPiece");
            go->layer = LayerMask::kSoilPiece;
            go->AddComponent<SphereCollider>()->SetRadius(0.15f);
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetMass(20);
            pieces.push_back(rb);
        }
        Reset();
        return true;
    }
    // The loader back at home with its bucket down, driving forward; the pieces dropped in a cloud
    // over the ground ahead of it.
    void Reset() {
        vehicle->transform().SetPositionAndRotation(home, homeRotation);
        vehicle->GetComponent<Rigidbody>()->SetVelocity({});
        vehicle->arm.angle = vehicle->arm.minAngle;
        vehicle->bucket.angle = 0;
        vehicle->SetArmInput(-1);
        vehicle->SetDrive(1, 0.1f);
        vehicle->SetDigging(true);
        const Vector3 ahead = homeRotation * Vector3::forward();
        for (size_t i = 0; i < pieces.size(); ++i) {
            const float x = static_cast<float>(i % 10) - 4.5f, z = static_cast<float>(i / 10);
            pieces[i]->transform().SetPosition(home + ahead * (6 + z * 0.6f) +
                                               Vector3{x * 0.6f, 2 + 0.1f * z, 0});
            pieces[i]->SetVelocity({0, -1, 0});
        }
        stepsSinceReset = 0;
    }
};

template <typename Fn>
void Measure(benchmark::State& state, LoaderScene& s, Fn timed) {
    for (auto _ : state) {
        if (++s.stepsSinceReset > 150) s.Reset();  // every 3 s of play
        const auto t0 = std::chrono::steady_clock::now();
        timed();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_MainSceneStepLoaderDigging100Pieces(benchmark::State& state) {
    LoaderScene s;
    if (!s.Start()) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    double awake = 0, steps = 0;
    Measure(state, s, [&] { world.FixedStep(0.02f); });
    // How many pieces move over a reset cycle (asleep, they cost almost nothing).
    s.Reset();
    for (int i = 0; i < 150; ++i, ++steps) {
        world.FixedStep(0.02f);
        for (Rigidbody* rb : s.pieces)
            awake += rb->IsSleeping() ? 0 : 1;
    }
    state.counters["awake_pieces_mean"] = awake / steps;
    state.counters["grounded_wheels"] = s.vehicle->GroundedWheels();
}
BENCHMARK(BM_MainSceneStepLoaderDigging100Pieces)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The vehicle's own update alone (its step hook), each followed by an untimed full step.
void BM_LoaderVehicleUpdate(benchmark::State& state) {
    LoaderScene s;
    if (!s.Start()) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        if (++s.stepsSinceReset > 150) s.Reset();
        const auto t0 = std::chrono::steady_clock::now();
        world.impl().RunStepHooks(0.02f);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        world.FixedStep(0.02f);
    }
}
BENCHMARK(BM_LoaderVehicleUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loam
