#pragma once
// The user-interface subsystem: the canvases, the layout pass, pointer hit tests and the EventSystem.
// Created on first use (a Canvas registering itself). Phase 1 of each frame: the input queue is
// applied, the layout pass runs over every canvas, then the frame's pointer steps are routed.
//
// The layout pass visits each root canvas's tree in hierarchy order (inactive objects skipped):
// content size fitters, then the element's placement (RectTransform::LayoutPlace), then its layout
// group places the children; it records every visible graphic and mask in draw order (canvases by
// sortingOrder) with its screen map, which drawing (UIDrawList) and hit tests use.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/EventSystem.h"

namespace loam {

class Canvas;
class Graphic;
class RectTransform;
class GameObject;

class UISystem : public Subsystem {
public:
    UISystem();
    ~UISystem() override;
    static UISystem& Get();
    static UISystem* GetIfExists() { return instance_; }

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    void Input() override;
    void Render() override { dirty_ = true; }

    // The layout pass, now.
    void UpdateLayout();
    // Runs the layout pass if anything may have changed since the last one (a new frame, events).
    void EnsureLayout();
    void MarkDirty() { dirty_ = true; }

    // The topmost raycast target under a screen point (its object), or null.
    GameObject* Raycast(Vector2 screen);
    // Every raycast target under the point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screen);

    EventSystem& events() { return events_; }

    // Interactive widgets (objects with a component that handles pointer events) under the canvases,
    // active or not, by object name: scripted input and tests address them so.
    GameObject* FindWidget(std::string_view name);
    std::optional<Vector2> WidgetScreenCenter(std::string_view name);
    // Names used by more than one interactive widget (each name once).
    std::vector<std::string> DuplicateWidgetNames();

    // Native sprite sizes for preserveAspect, set by the renderer; headless every sprite is square.
    void SetSpriteSizeProvider(std::function<Vector2(std::string_view)> fn) { spriteSize_ = std::move(fn); }
    Vector2 SpriteSize(std::string_view sprite) const;

    // --- The result of the last layout pass, for drawing and hit tests ---
    struct MaskArea {
        Affine2D matrix;  // local → screen
        Rect rect;        // local
        Rect clip;        // screen bounds, intersected with the enclosing masks
        int parent = -1;  // enclosing mask, -1 none
    };
    struct Element {
        enum class Kind { Graphic, MaskBegin, MaskEnd };
        Kind kind = Kind::Graphic;
        Graphic* graphic = nullptr;  // MaskBegin: the mask's graphic (may be null)
        RectTransform* rect = nullptr;
        int mask = -1;      // innermost mask enclosing the element (MaskBegin: the mask itself)
        int maskDepth = 0;  // number of enclosing masks (MaskBegin: including itself)
        int sortingOrder = 0;
    };
    const std::vector<Element>& elements();
    const std::vector<MaskArea>& masks() const { return masks_; }
    bool InsideMasks(const Element& e, Vector2 screen) const;

private:
    struct Root {
        Canvas* canvas;
        RectTransform* rect;
        Rect parentRect;
        Affine2D parentMatrix;
        int sortingOrder;
        size_t begin = 0, end = 0;
    };
    void Visit(RectTransform& rt, const Rect& parentRect, const Affine2D& parentMatrix, int mask,
               int maskDepth, int sortingOrder);
    bool HitTest(const Element& e, Vector2 screen) const;
    template <typename Fn>
    void ForEachWidget(Fn fn);

    static inline UISystem* instance_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<Root> roots_;
    std::vector<Element> elements_, scratch_;
    std::vector<MaskArea> masks_;
    EventSystem events_;
    std::function<Vector2(std::string_view)> spriteSize_;
    bool dirty_ = true;
    int64_t layoutFrame_ = -1;
};

}  // namespace loam
