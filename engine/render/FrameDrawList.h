#pragma once
// Everything the renderer draws in one frame, already culled and sorted: the view, the
// environment, the visible point lights, mesh draws (opaque front to back, transparent back to
// front), selection outlines, particle quads and the UI. Built each frame by DrawListBuilder on
// the main thread; pointers in it stay valid until the frame is drawn.
#include <cstdint>
#include <vector>

#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderView.h"
#include "engine/render/UiBatcher.h"

namespace loam {

enum class LightType { Directional, Point };

struct LightData {
    LightType type = LightType::Point;
    Vector3 position;
    Vector3 direction = Vector3::down();  // directional: the way the light travels
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point: metres at which the light has faded out
};

inline constexpr int kMaxLightsPerDraw = 8;
inline constexpr int kMaxBlendShapesPerDraw = 4;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 world;
    Aabb worldBounds;
    // Blend shape weights 0..100, one per shape of the mesh (fewer: the rest are 0).
    const float* blendWeights = nullptr;
    int blendWeightCount = 0;
    uint8_t lights[kMaxLightsPerDraw] = {};  // indices into FrameDrawList::lights
    uint8_t lightCount = 0;
    float distance = 0;  // eye to the bounds' centre, metres
    uint64_t sortKey = 0;
};

struct OutlineItem {
    const Mesh* mesh = nullptr;
    Matrix4x4 world;
    const float* blendWeights = nullptr;
    int blendWeightCount = 0;
    Color color{1.0f, 0.85f, 0.2f, 1};
    float width = 3;  // pixels
};

// One particle as a particle system hands it over: world position, size in metres, rotation in
// degrees about the view axis.
struct Particle {
    Vector3 position;
    float size = 0.1f;
    float rotation = 0;
    Color color = Color::white();
};

struct ParticleVertex {
    float x, y, z;           // centre
    float cornerX, cornerY;  // -0.5..0.5
    float size, rotation;    // metres, radians
    uint8_t rgba[4];
};

struct ParticleBatch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    bool lit = true;  // darkened underground and lit by lamps like the world around it
    uint32_t firstIndex = 0, indexCount = 0;
};

// A mesh drawn into the sun's shadow map (all of its triangles, depth only).
struct ShadowCaster {
    const Mesh* mesh = nullptr;
    Matrix4x4 world;
    const float* blendWeights = nullptr;
    int blendWeightCount = 0;
};

// The sun's shadow map for this frame: an orthographic view along the sun's direction that holds
// the part of the view frustum within the shadow distance, and the meshes that can cast into it.
struct ShadowPass {
    bool enabled = false;
    Matrix4x4 lightViewProjection;  // world → the map's clip space
    float texelWorldSize = 0;       // metres covered by one texel of the map
    std::vector<ShadowCaster> casters;
};

inline constexpr int kShadowMapSize = 2048;  // texels along each side

// What the builder expects the GPU pass to issue.
struct FrameCounts {
    int drawCalls = 0;
    int64_t triangles = 0;
    int culled = 0;  // mesh draws dropped by the view frustum
};

struct FrameDrawList {
    RenderView view;
    Environment environment;
    std::vector<LightData> lights;
    std::vector<DrawItem> opaque, transparent;
    std::vector<OutlineItem> outlines;
    ShadowPass shadow;
    std::vector<ParticleVertex> particleVertices;
    std::vector<uint32_t> particleIndices;
    std::vector<ParticleBatch> particleBatches;
    UiDrawList ui;
    UiGeometry uiGeometry;
    FrameCounts counts;

    void Clear() {
        lights.clear();
        opaque.clear();
        transparent.clear();
        outlines.clear();
        shadow.enabled = false;
        shadow.casters.clear();
        particleVertices.clear();
        particleIndices.clear();
        particleBatches.clear();
        ui.Clear();
        uiGeometry.Clear();
        counts = {};
    }
};

}  // namespace loam
