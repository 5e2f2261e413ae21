#pragma once
// Shorthand for building user-interface trees in code (scene builders, tests).
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace loam {

// An object with a RectTransform under `parent` (a canvas or another element), placed by anchors:
// centred anchors and pivot, anchoredPosition and size as given.
inline RectTransform* CreateUIObject(Scene& scene, std::string name, Transform* parent,
                                     Vector2 anchoredPosition = {}, Vector2 size = {100, 100}) {
    GameObject* go = scene.CreateObject(std::move(name), parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

// A canvas object: a RectTransform and a Canvas. Without a parent it is a root canvas (fitted to the
// screen); under another canvas's element it is a nested one.
inline Canvas* CreateCanvas(Scene& scene, std::string name, Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

}  // namespace loam
