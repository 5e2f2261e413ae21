#pragma once
// A platform service that takes part in the frame (physics, terrain, UI, tweens, rendering...).
// Engine::Frame calls each hook at its phase, in the order the subsystems were added.

namespace loam {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Phase 1: platform events → input state → UI events.
    virtual void Input() {}
    // Phase 2, once per fixed step, after FixedUpdate and the tasks waiting for a fixed step:
    // the physics step (dt = fixed step, seconds) and its contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // Phase 4, after Update, resumed tasks and delayed calls (tweens).
    virtual void AfterUpdate() {}
    // Phase 6: terrain modifications and chunk rebuilds.
    virtual void TerrainStep() {}
    // Phase 7, after destroyed objects are gone: draw and present.
    virtual void Render() {}
    // Phase 8, the frame's last: work the frame started on other threads and promised to finish
    // within the frame (the terrain's persist of the frame's edits).
    virtual void EndFrame() {}
    // The engine is shutting down; the scene's objects are still there.
    virtual void Shutdown() {}
};

}  // namespace loam
