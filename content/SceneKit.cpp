/*
 * Makes the objects that scenes have in common and hands back the component a caller may still
 * want to wire. Interface elements are built in layers: CreateUIObject makes the element, an Image
 * or Text gives it content, and StretchOver or PinTo may then replace its anchors and position.
 * SetAtmosphere makes no object; it writes into the current renderer's environment, so the last
 * call decides.
 */
#include "content/SceneKit.h"

#include <memory>

#include "content/FlyCamera.h"
#include "content/TerrainView.h"
#include "engine/core/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"

namespace loam::content {

void SetAtmosphere(const Atmosphere& atmosphere) {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    Environment& env = rs->environment;
    env.surfaceHeight = atmosphere.surfaceHeight;
    env.darkeningDepth = atmosphere.darkeningDepth;
    env.fogStart = atmosphere.fogStart;
    env.fogEnd = atmosphere.fogEnd;
}

Light* AddSun(Scene& scene) {
    auto* sun = scene.CreateObject("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.96f, 0.88f, 1};
    sun->intensity = 1.05f;
    sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    return sun;
}

FlyCamera* AddFlyingEye(Scene& scene, Vector3 position, Vector3 eulerDegrees, float farClip) {
    GameObject* eye = scene.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition(position);
    eye->transform().SetRotation(Quaternion::Euler(eulerDegrees));
    eye->AddComponent<Camera>()->farClipPlane = farClip;
    return eye->AddComponent<FlyCamera>();
}

terrain::VoxelTerrain* AddGeneratedTerrain(Scene& scene, const terrain::DefaultTerrainSettings& settings) {
    GameObject* go = scene.CreateObject("Terrain");
    auto* t = go->AddComponent<terrain::VoxelTerrain>();
    t->worldChunks = settings.worldChunks;
    t->seed = settings.seed;
    // The generator gets the same settings that supply the terrain's chunk count and seed above,
    // which keeps the two in agreement.
    t->generator = std::make_shared<terrain::DefaultTerrainGenerator>(settings);
    t->streamChunksPerStep = kStreamChunksPerStep;  // the ground near the eye first
    go->AddComponent<TerrainView>();
    return t;
}

RectTransform* AddPanel(Scene& scene, const char* name, Transform* parent, Vector2 at, Vector2 size,
                        const char* sprite, Color colour) {
    RectTransform* rt = CreateUIObject(scene, name, parent, at, size);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    return rt;
}

Image* AddImage(RectTransform* rt, const char* sprite, Color colour, bool raycastTarget) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    img->raycastTarget = raycastTarget;
    return img;
}

// With the anchors on the parent's corners, the size delta is added to the parent's size. An inset
// of 10 gives -20 on each axis, which about a centred pivot leaves 10 units free along each edge.
void StretchOver(RectTransform* rt, float inset) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
}

Text* AddLabel(Scene& scene, const char* name, Transform* parent, Vector2 at, Vector2 size, std::string text,
               float pixels, TextAnchor alignment, Color colour) {
    RectTransform* rt = CreateUIObject(scene, name, parent, at, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = pixels;
    t->alignment = alignment;
    t->color = colour;
    return t;
}

// The anchored position runs from the anchor to the pivot, so sharing one value makes corner meet
// corner: anchor {1, 1} with at {-20, -20} puts the element's top right corner 20 units in from
// the parent's.
void PinTo(RectTransform* rt, Vector2 anchor, Vector2 at) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(at);
}

}  // namespace loam::content
