/*
 * Keeps a fixed table of scene builders and finds an entry by its exact, case-sensitive name.
 */
#include "content/SceneRegistry.h"

#include "content/MainScene.h"
#include "content/SandboxScene.h"
#include "content/ToolsShowcase.h"

namespace loam::content {

const std::vector<SceneEntry>& Scenes() {
    // Built at the first call and constant afterwards, so the pointers FindScene returns stay
    // valid.
    static const std::vector<SceneEntry> scenes{
        {"main", "the game", BuildMainScene},
        {"sandbox", "the platform's test ground: terrain, lights, particles, UI", BuildSandboxScene},
        {"tools", "lamps, dynamite, the gate and the teleports on show", BuildToolsShowcase},
    };
    return scenes;
}

const SceneEntry* FindScene(const std::string& name) {
    for (const auto& s : Scenes())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace loam::content
