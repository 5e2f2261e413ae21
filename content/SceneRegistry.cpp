#include "content/SceneRegistry.h"

#include "content/MainScene.h"

namespace loam::content {

const std::vector<SceneEntry>& Scenes() {
    static const std::vector<SceneEntry> scenes{
        {"main", "the game", BuildMainScene},
    };
    return scenes;
}

const SceneEntry* FindScene(const std::string& name) {
    for (const auto& s : Scenes())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace loam::content
