#include "content/MainScene.h"

#include "engine/core/Log.h"

namespace loam::content {

void BuildMainScene(Engine& engine) {
    Scene& scene = engine.scene();
    scene.CreateObject("Managers");
    Log::Info("Main scene built with {0} objects", scene.objectCount());
}

}  // namespace loam::content
