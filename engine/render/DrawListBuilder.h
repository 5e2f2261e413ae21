#pragma once
// Fills a FrameDrawList: mesh draws are culled against the view frustum, get the point lights
// that reach them (the strongest kMaxLightsPerDraw) and are sorted; particles are sorted back to
// front and expanded into quads; the UI list is batched. Call Begin, add everything, then Finish.
#include <memory>
#include <span>

#include "engine/render/FrameDrawList.h"
#include "engine/render/Frustum.h"

namespace loam {

class DrawListBuilder {
public:
    void Begin(FrameDrawList& frame, const RenderView& view, const Environment& environment);

    // A point light, or a directional light: the brightest directional light is the sun.
    void AddLight(const LightData& light);
    // One draw per material slot: slot i draws submesh i; slots beyond the last submesh draw the
    // last submesh again; a null slot draws nothing. Weights as in DrawItem.
    void AddMesh(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials,
                 const Matrix4x4& world, const float* blendWeights = nullptr, int blendWeightCount = 0);
    void AddOutline(const OutlineItem& outline);
    // One particle system's live particles (any order).
    void AddParticles(std::span<const Particle> particles, const Texture* texture, BlendMode blend, bool lit);
    UiDrawList& ui() { return frame_->ui; }

    void Finish();

private:
    struct ShadowCandidate {
        ShadowCaster caster;
        Aabb bounds;
    };
    void AddShadowCandidate(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials,
                            const Matrix4x4& world, const Aabb& bounds, const float* blendWeights,
                            int blendWeightCount);
    void FitShadow();

    FrameDrawList* frame_ = nullptr;
    Frustum frustum_;
    Vector3 eye_, forward_;
    float sunBrightness_ = -1;
    std::vector<const Particle*> sortScratch_;
    std::vector<ShadowCandidate> shadowCandidates_;
};

}  // namespace loam
