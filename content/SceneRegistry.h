#pragma once
// The scenes the executable can start by name (--scene). A builder makes every object of
// its scene and sets every field; the caller then runs Scene::Begin.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace loam::content {

using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
    std::string name;
    std::string description;
    SceneBuilder build;
};

const std::vector<SceneEntry>& Scenes();
const SceneEntry* FindScene(const std::string& name);

}  // namespace loam::content
