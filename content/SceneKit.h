#pragma once
// What the scene builders share: the atmosphere, the sun, the eye that flies, the generated
// terrain, panels and labels (canvases: CreateCanvas in engine/ui/UIObject.h). Each helper makes objects in
// the scene being built and sets their fields; nothing here is created before Scene::Begin.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Vector.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/ui/Text.h"

namespace loam {
class Image;
class Light;
class RectTransform;
namespace terrain {
class VoxelTerrain;
}
}  // namespace loam

namespace loam::content {

class FlyCamera;

// Light fades below the ground and fog hides the world's edge (metres). Does nothing without a
// renderer (headless runs without pictures).
struct Atmosphere {
    float surfaceHeight = 0;  // world y under which the light starts to fade
    float darkeningDepth = 20;
    float fogStart = 40;
    float fogEnd = 150;
};
void SetAtmosphere(const Atmosphere& atmosphere);

// The warm afternoon sun both scenes use: a directional light from 50° up, 30° to the left.
Light* AddSun(Scene& scene);

// The "Main Camera" (tagged MainCamera) at a world pose, seeing up to farClip metres, that flies
// with the keys and drag-looks (its FlyCamera is returned: wire its joystick and touches).
FlyCamera* AddFlyingEye(Scene& scene, Vector3 position, Vector3 eulerDegrees, float farClip);

// The "Terrain" object: the voxel terrain made by the default generator with these settings, and
// its view (chunk meshes into the renderer).
terrain::VoxelTerrain* AddGeneratedTerrain(Scene& scene, const terrain::DefaultTerrainSettings& settings);

// An image element: at is the anchored position, size its size (reference pixels).
RectTransform* AddPanel(Scene& scene, const char* name, Transform* parent, Vector2 at, Vector2 size,
                        const char* sprite, Color colour);

// An Image on an element made already; `raycastTarget` false lets pointers through to what lies
// under it (icons on buttons, frames, labels' backings).
Image* AddImage(RectTransform* rt, const char* sprite, Color colour, bool raycastTarget = true);

// Anchored to its parent's corners, `inset` units in from every edge (0: as large as the parent —
// the screen, for a canvas's child).
void StretchOver(RectTransform* rt, float inset = 0);

// Anchors the element at one point of its parent (anchors and pivot both `anchor`, 0..1) and
// places it `at` from there.
void PinTo(RectTransform* rt, Vector2 anchor, Vector2 at);

// A text element.
Text* AddLabel(Scene& scene, const char* name, Transform* parent, Vector2 at, Vector2 size, std::string text,
               float pixels, TextAnchor alignment, Color colour = Color::white());

}  // namespace loam::content
