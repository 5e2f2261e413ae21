#pragma once
// One running game: the scene, the clocks, the task scheduler and the platform subsystems,
// and the frame loop that drives them. One Engine exists at a time; Engine::Current() is it.
// Tearing an Engine down destroys every object (OnDisable, OnDestroy), shuts the subsystems
// down, runs the teardown callbacks (statics such as singletons are reset there) and closes the
// log file, so the next Engine (the next test) starts fresh.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TaskScheduler.h"

namespace loam {

struct EngineConfig {
    std::filesystem::path dataDir;  // empty: Application::DefaultDataPath()
    std::optional<uint64_t> seed;   // empty: from the clock
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool headless = true;
    bool logToConsole = true;
    bool logToFile = true;  // "loam.log" in the data directory
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull() { return current_; }

    Scene& scene() { return *scene_; }
    TaskScheduler& tasks() { return *tasks_; }
    const EngineConfig& config() const { return config_; }

    // Runs one frame of `dtSeconds` of real time. The phases, in order:
    //   1 input   2 fixed steps (FixedUpdate, fixed-step tasks, physics)   3 OnStart
    //   4 Update, resumed tasks, delayed calls, tweens   5 LateUpdate   6 terrain
    //   7 destroy what was destroyed, render
    void Frame(double dtSeconds);
    // Runs `frames` frames of fixed length (headless runs and tests; 1/60 s by default).
    void Step(int frames = 1, double dtSeconds = 1.0 / 60.0);
    // Steps frames of dtSeconds until `seconds` of real (unscaled) time have passed.
    void RunFor(double seconds, double dtSeconds = 1.0 / 60.0);

    template <typename T, typename... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Runs at teardown, last registered first.
    void OnTeardown(std::function<void()> fn) { teardown_.push_back(std::move(fn)); }

private:
    static inline Engine* current_ = nullptr;
    EngineConfig config_;
    std::unique_ptr<TaskScheduler> tasks_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<std::function<void()>> teardown_;
};

}  // namespace loam
