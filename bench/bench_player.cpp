// The player on foot in the real main scene, headless without drawing, one 1/60-s frame per
// iteration, main-thread CPU (the benchmark thread's own CPU time; the terrain's mesh workers are
// not counted). The player gets out of the wheel loader and walks a circle at home (full speed, turning 30° a
// second, so he stays on the home ground), looking 30° down:
//   BM_MainSceneWalking           walking only (goal with digging: ≤ 0.5 ms a frame);
//   BM_MainSceneWalkingAndDigging the dig control held as well: a shovel dig every 0.5 s, its dust,
//                                 swing, sound and persistence (the battery is topped up when low);
//                                 the difference to walking is the dig's share (goal ≤ 0.1 ms a frame).
//   Counter dig_frame_us: the mean extra main-thread CPU of a frame in which a dig happened, and of
//   the frame after it (where the terrain installs the dug chunks), over a walking frame.
//   BM_ShovelDigParts             one dig's main-thread time split into the Dig() call, the frame
//                                 that applies it and the frame that installs the rebuilt chunks.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/loader/LoaderSeat.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelTerrainDiggerScript.h"

namespace loam {
namespace {

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The main scene as the executable starts it (headless, 2400 × 1080, fresh data in `dataDirName`
// under the temporary folder), 30 frames in, the player out of the loader. Null (with the
// benchmark skipped) when it did not start.
Engine* StartOnFoot(benchmark::State& state, app::GameSession& session, const char* dataDirName) {
    app::LaunchOptions o;
    o.headless = true;
    o.scene = "main";
    o.seed = 1;
    o.frames = 30;
    o.width = 2400;
    o.height = 1080;
    o.dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    std::filesystem::remove_all(o.dataDir);
    if (session.Start(o) != 0) {
        state.SkipWithError("the main scene did not start");
        return nullptr;
    }
    Log::SetConsole(false);
    session.Run();
    Engine& engine = session.engine();
    // The game starts in the loader's seat: get out first.
    if (auto* seat = engine.scene().FindFirst<game::LoaderSeat>()) seat->Leave();
    engine.Step(2, 1.0 / 60);
    if (!engine.scene().FindFirst<game::PlayerController>() ||
        !engine.scene().FindFirst<game::ShovelTerrainDiggerScript>() ||
        !game::PlayerShovelBatteryScript::Instance()) {
        state.SkipWithError("no player in the main scene");
        return nullptr;
    }
    return &engine;
}

void PlayerFrames(benchmark::State& state, bool digging) {
    app::GameSession session;
    Engine* started = StartOnFoot(state, session, "loam-bench-player");
    if (!started) return;
    Engine& engine = *started;
    auto* player = engine.scene().FindFirst<game::PlayerController>();
    auto* digger = engine.scene().FindFirst<game::ShovelTerrainDiggerScript>();
    auto* battery = game::PlayerShovelBatteryScript::Instance();
    player->RotateCamera(0, -30);
    Input::Key(KeyCode::W, true);
    engine.Step(60, 1.0 / 60);  // up to speed
    if (digging) digger->StartDigging();

    double walkCpu = 0, digCpu = 0;
    int64_t walkFrames = 0, digFrames = 0;
    int afterDig = 0;
    for (auto _ : state) {
        const int digsBefore = digger->digs();
        const double t0 = ThreadCpuMicros();
        player->RotateCamera(0.5f, 0);
        engine.Step(1, 1.0 / 60);
        const double cpu = ThreadCpuMicros() - t0;
        if (digger->digs() != digsBefore) afterDig = 2;
        if (afterDig > 0) {
            digCpu += cpu;
            ++digFrames;
            --afterDig;
        } else {
            walkCpu += cpu;
            ++walkFrames;
        }
        if (battery->CurBatteryEnergy() < 2) battery->FullEnergy();
    }
    Input::Key(KeyCode::W, false);
    state.counters["digs"] = digger->digs();
    if (digFrames > 0 && walkFrames > 0)
        state.counters["dig_frame_us"] = digCpu / digFrames - walkCpu / walkFrames;
}

// Where a dig's main-thread time goes: the Dig() call (aim, queueing the buffered modify, dust,
// swing, sound, energy, persisting), the frame that applies it to the voxels (terrain phase) and
// the frame that installs the rebuilt chunks (meshes, collision, volume hook, the persist once
// applied). Standing at home, looking 40° down, one dig every 31 frames, turning between digs.
void BM_ShovelDigParts(benchmark::State& state) {
    app::GameSession session;
    Engine* started = StartOnFoot(state, session, "loam-bench-player-dig");
    if (!started) return;
    Engine& engine = *started;
    auto* player = engine.scene().FindFirst<game::PlayerController>();
    auto* digger = engine.scene().FindFirst<game::ShovelTerrainDiggerScript>();
    auto* battery = game::PlayerShovelBatteryScript::Instance();
    player->RotateCamera(0, -40);
    engine.Step(60, 1.0 / 60);
    double call = 0, apply = 0, install = 0, plain = 0;
    int n = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMicros();
        digger->Dig();
        const double t1 = ThreadCpuMicros();
        engine.Step(1, 1.0 / 60);
        const double t2 = ThreadCpuMicros();
        engine.Step(1, 1.0 / 60);
        const double t3 = ThreadCpuMicros();
        call += t1 - t0;
        apply += t2 - t1;
        install += t3 - t2;
        state.PauseTiming();
        engine.Step(27, 1.0 / 60);
        const double r0 = ThreadCpuMicros();
        engine.Step(1, 1.0 / 60);
        plain += ThreadCpuMicros() - r0;
        if (battery->CurBatteryEnergy() < 2) battery->FullEnergy();
        player->RotateCamera(13, 0);
        engine.Step(1, 1.0 / 60);
        state.ResumeTiming();
        ++n;
    }
    state.counters["dig_call_us"] = call / n;
    state.counters["apply_frame_us"] = apply / n;
    state.counters["install_frame_us"] = install / n;
    state.counters["plain_frame_us"] = plain / n;
    state.counters["digs"] = digger->digs();
}
BENCHMARK(BM_ShovelDigParts)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_MainSceneWalking(benchmark::State& state) {
    PlayerFrames(state, false);
}
BENCHMARK(BM_MainSceneWalking)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_MainSceneWalkingAndDigging(benchmark::State& state) {
    PlayerFrames(state, true);
}
BENCHMARK(BM_MainSceneWalkingAndDigging)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace loam
