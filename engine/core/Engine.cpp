#include "engine/core/Engine.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace loam {

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
    if (current_) {
        std::fprintf(stderr, "loam: a second Engine while one is running\n");
        std::abort();
    }
    current_ = this;
    Time::Reset();
    Application::Reset();
    Application::SetHeadless(config_.headless);
    Screen::SetSize(config_.screenWidth, config_.screenHeight);
    Application::SetPersistentDataPath(config_.dataDir.empty() ? Application::DefaultDataPath()
                                                               : config_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(Application::PersistentDataPath(), ec);
    Log::SetConsole(config_.logToConsole);
    if (config_.logToFile && !ec) Log::OpenFile(Application::PersistentDataPath() / "loam.log");
    uint64_t seed = config_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::InitState(seed);
    tasks_ = std::make_unique<TaskScheduler>();
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    for (auto& s : subsystems_)
        s->Shutdown();
    scene_->DestroyAll();
    tasks_->StopEverything();
    while (!subsystems_.empty())
        subsystems_.pop_back();  // last added first
    scene_.reset();
    for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it)
        (*it)();
    teardown_.clear();
    tasks_.reset();
    Log::OpenFile({});
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no Engine is running");
    return *current_;
}

void Engine::Frame(double dtSeconds) {
    // Clocks.
    const int64_t unscaled = std::max<int64_t>(0, Time::ToMicros(dtSeconds));
    Time::frameCount_++;
    Time::unscaledDeltaMicros_ = unscaled;
    Time::unscaledTimeMicros_ += unscaled;
    const int64_t clamped = std::min(unscaled, Time::maxDeltaMicros_);
    const int64_t scaled =
        static_cast<int64_t>(std::llround(static_cast<double>(clamped) * Time::timeScale_));
    Time::deltaMicros_ = scaled;
    Time::timeMicros_ += scaled;
    const float dt = static_cast<float>(scaled) / Time::kMicrosPerSecond;
    Time::smoothDelta_ = Time::frameCount_ == 1 ? dt : Time::smoothDelta_ + (dt - Time::smoothDelta_) * 0.2f;

    // 1. Input: platform events, input state, UI events.
    // Subsystems are visited by index: a hook may add a subsystem (one created on first use),
    // which then takes part from the next phase on.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Input();

    // 2. Fixed steps from the accumulator of scaled time.
    Time::accumulatorMicros_ += scaled;
    while (Time::fixedStepMicros_ > 0 && Time::accumulatorMicros_ >= Time::fixedStepMicros_) {
        Time::accumulatorMicros_ -= Time::fixedStepMicros_;
        Time::fixedTimeMicros_ += Time::fixedStepMicros_;
        Time::inFixedStep_ = true;
        scene_->RunFixedUpdate();
        tasks_->ResumeFixedStep();
        for (size_t i = 0; i < subsystems_.size(); ++i)
            subsystems_[i]->FixedStep(Time::fixedDeltaTime());  // physics, contacts
        Time::inFixedStep_ = false;
    }

    // 3. OnStart of components that have not started.
    scene_->RunPendingStarts();

    // 4. Update; resumed tasks; delayed calls; tweens.
    scene_->RunUpdate();
    tasks_->ResumeFrame();
    tasks_->RunDelayedCalls();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->AfterUpdate();

    // 5. LateUpdate.
    scene_->RunLateUpdate();

    // 6. Terrain: buffered modifications, dirty chunk rebuilds.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->TerrainStep();

    // 7. End of frame: destroy what was destroyed; render; present.
    scene_->FlushDestroyed();
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->Render();

    // 8. What the frame started in the background and finishes before it ends.
    for (size_t i = 0; i < subsystems_.size(); ++i)
        subsystems_[i]->EndFrame();
}

void Engine::Step(int frames, double dtSeconds) {
    for (int i = 0; i < frames; ++i)
        Frame(dtSeconds);
}

void Engine::RunFor(double seconds, double dtSeconds) {
    const int64_t end = Time::unscaledTimeMicros_ + Time::ToMicros(seconds);
    while (Time::unscaledTimeMicros_ + 100 < end)
        Frame(dtSeconds);
}

}  // namespace loam
