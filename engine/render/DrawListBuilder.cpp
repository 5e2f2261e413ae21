/*
 * Collects one frame's lights, meshes, outlines and particles, drops what the view can't see, and
 * orders the rest for drawing. Begin stores the frame pointer, frustum and eye that the Add
 * methods read, so it must come first, and the frame must stay alive until Finish returns. Lights
 * may come before or after meshes, because Finish matches them to draws once everything is in.
 * Shadow casters take their own path: AddMesh notes candidates before culling, and FitShadow picks
 * among them once the sun is known. Draws hold plain pointers to meshes and materials, which must
 * outlive the list's use.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

namespace loam {
namespace {

// Squared distance from a point to a box (0 inside).
float SqrDistance(const Aabb& b, Vector3 p) {
    // Each axis adds its squared overshoot: for a box from 0 to 2 on each axis, the point (5, 1,
    // -1) gives 9 + 0 + 1 = 10.
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        float v = p[i] < b.min[i] ? b.min[i] - p[i] : (p[i] > b.max[i] ? p[i] - b.max[i] : 0.0f);
        d += v * v;
    }
    return d;
}

// How far above the shadowed region a caster may stand (a cliff or a tall object towards the sun),
// metres.
constexpr float kShadowCasterHeight = 30;

uint64_t ShaderRank(const Material& m) {
    return static_cast<uint64_t>(m.shader);
}

}  // namespace

void DrawListBuilder::Begin(FrameDrawList& frame, const RenderView& view, const Environment& environment) {
    frame_ = &frame;
    frame.Clear();
    frame.view = view;
    frame.environment = environment;
    frustum_ = Frustum(view.viewProjection());
    eye_ = view.position;
    forward_ = view.forward();
    // Below zero, so that even a black directional light replaces the environment's sun; with no
    // directional light the environment's own sun stays.
    sunBrightness_ = -1;
    shadowCandidates_.clear();
}

void DrawListBuilder::AddLight(const LightData& light) {
    if (light.intensity <= 0) return;
    if (light.type == LightType::Directional) {
        float brightness = light.intensity * (light.color.r + light.color.g + light.color.b);
        if (brightness > sunBrightness_) {
            sunBrightness_ = brightness;
            frame_->environment.sunDirection = light.direction.normalized();
            frame_->environment.sunColor = light.color;
            frame_->environment.sunIntensity = light.intensity;
        }
        return;
    }
    // Finish stores light indices in a byte and scores them in a fixed array of 256, so point
    // lights past the first 255 kept are dropped in the order they come.
    if (light.range <= 0 || frame_->lights.size() >= 255) return;
    Aabb reach = Aabb::FromCenterExtents(light.position, Vector3::one() * light.range);
    if (!frustum_.Intersects(reach)) return;
    frame_->lights.push_back(light);
}

void DrawListBuilder::AddMesh(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials,
                              const Matrix4x4& world, const float* blendWeights, int blendWeightCount) {
    if (materials.empty() || mesh.indices.empty()) return;
    Aabb bounds = mesh.bounds().Transformed(world);
    AddShadowCandidate(mesh, materials, world, bounds, blendWeights, blendWeightCount);
    if (!frustum_.Intersects(bounds)) {
        ++frame_->counts.culled;
        return;
    }
    float distance = Vector3::Distance(bounds.center(), eye_);
    float far = std::max(frame_->view.farClip, 1.0f);
    // Sixteen bits of depth: at distance 50 with a far plane of 500, 0.1 * 65535 becomes 6553. The
    // clamp keeps larger distances from spilling into the shader bits of the sort key.
    uint64_t depth = static_cast<uint64_t>(Mathf::Clamp01(distance / far) * 65535.0f);
    int last = mesh.submeshCount() - 1;
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        const Material* mat = materials[slot].get();
        if (!mat) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.submesh = std::min(static_cast<int>(slot), last);
        item.material = mat;
        item.world = world;
        item.worldBounds = bounds;
        item.blendWeights = blendWeights;
        item.blendWeightCount = blendWeightCount;
        item.distance = distance;
        if (mat->transparent()) {
            frame_->transparent.push_back(item);
        } else {
            // Shader first (fewest program switches), then front to back (early depth rejection),
            // then material and mesh to keep equal draws together.
            uint64_t matBits = (reinterpret_cast<uintptr_t>(mat) >> 4) & 0xFFFFFF;
            // From the top: 4 bits of shader, 16 of depth, 24 of material and 20 of mesh, 64 in
            // all. The material and mesh parts are cut to fit, so two may share a value; that
            // merely affects grouping, as the draw itself uses the pointers.
            item.sortKey =
                ShaderRank(*mat) << 60 | depth << 44 | matBits << 20 | (mesh.resourceId() & 0xFFFFF);
            frame_->opaque.push_back(item);
        }
    }
}

// A mesh outside the view can still throw its shadow into it, so candidates are gathered before
// the frustum test, by a cheap distance check; FitShadow keeps those inside the sun's box.
void DrawListBuilder::AddShadowCandidate(const Mesh& mesh,
                                         std::span<const std::shared_ptr<Material>> materials,
                                         const Matrix4x4& world, const Aabb& bounds,
                                         const float* blendWeights, int blendWeightCount) {
    const Environment& env = frame_->environment;
    if (!env.shadows || env.shadowDistance <= 0) return;
    // One opaque slot that casts is enough, and then the whole mesh is the caster, whatever its
    // other slots hold.
    bool casts = false;
    for (const auto& m : materials)
        casts = casts || (m && !m->transparent() && m->castShadows);
    // Deep below the surface the sun has faded out (Environment's darkening), so what lies there
    // throws no shadow worth drawing.
    if (!casts || bounds.max.y < env.surfaceHeight - env.darkeningDepth) return;
    const float reach = env.shadowDistance * 2 + kShadowCasterHeight;
    if (SqrDistance(bounds, eye_) > reach * reach) return;
    shadowCandidates_.push_back({{&mesh, world, blendWeights, blendWeightCount}, bounds});
}

// The sun's box: a sphere around the part of the view frustum within the shadow distance, seen
// along the sun. Its radius depends only on the lens, and its centre is snapped to whole texels in
// the sun's frame, so shadow edges do not crawl as the eye moves or turns.
void DrawListBuilder::FitShadow() {
    FrameDrawList& f = *frame_;
    const Environment& env = f.environment;
    if (!env.shadows || env.shadowDistance <= 0 || env.shadowStrength <= 0) return;
    const RenderView& v = f.view;
    const float nearD = std::max(v.nearClip, 0.01f);
    const float farD = std::min(std::max(env.shadowDistance, nearD + 0.1f), v.farClip);
    const float tanY = std::tan(v.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * v.aspect();
    // The slice's bounding sphere: centred on the view axis where it is equally far from the near
    // and the far corners.
    const float nearCorner2 = nearD * nearD * (tanX * tanX + tanY * tanY);
    const float farCorner2 = farD * farD * (tanX * tanX + tanY * tanY);
    // Comes from setting (farD - along)^2 + farCorner2 equal to (along - nearD)^2 + nearCorner2.
    // With near 0.1, far 40, a 60 degree lens and a 16:9 aspect it gives about 47.9, which is
    // clamped to 40; the radius is then about 47.1, rounded up to 48.
    float along = std::clamp((farD * farD + farCorner2 - nearD * nearD - nearCorner2) / (2 * (farD - nearD)),
                             nearD, farD);
    float radius = std::sqrt(std::max((farD - along) * (farD - along) + farCorner2,
                                      (along - nearD) * (along - nearD) + nearCorner2));
    // Rounding up absorbs tiny float differences in the radius, which would change the texel size
    // and undo the snapping below.
    radius = std::ceil(radius);
    const Vector3 centre = v.position + forward_ * along;

    const Vector3 sun = env.sunDirection.normalized();
    // LookRotation needs an up that is not parallel to the view direction, so a sun nearly
    // overhead uses the forward axis.
    const Vector3 up = std::abs(sun.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // A rotation with no translation, so that the texel grid is fixed to the world's origin; were
    // the eye part of it, the grid would move with the eye.
    const Matrix4x4 lightView =
        Matrix4x4::TRS(Vector3::zero(), Quaternion::LookRotation(sun, up), Vector3::one()).inverse();
    const float texel = 2 * radius / kShadowMapSize;
    Vector3 c = lightView.MultiplyPoint3x4(centre);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The light looks along +z, so lower z lies nearer the sun; the extra height takes in tall
    // casters on that side of the sphere. Depth isn't snapped, as it doesn't shift the texel grid.
    const float zNear = c.z - radius - kShadowCasterHeight, zFar = c.z + radius;
    f.shadow.enabled = true;
    f.shadow.texelWorldSize = texel;
    f.shadow.lightViewProjection =
        Matrix4x4::Ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, zNear, zFar) * lightView;
    for (const ShadowCandidate& sc : shadowCandidates_) {
        const Vector3 p = lightView.MultiplyPoint3x4(sc.bounds.center());
        const float r = sc.bounds.extents().magnitude();
        // Tests each candidate's bounding sphere, which may let in a few that miss the box but
        // spares those that reach into it.
        if (std::abs(p.x - c.x) > radius + r || std::abs(p.y - c.y) > radius + r || p.z + r < zNear ||
            p.z - r > zFar)
            continue;
        f.shadow.casters.push_back(sc.caster);
    }
}

void DrawListBuilder::AddOutline(const OutlineItem& outline) {
    if (!outline.mesh || outline.mesh->indices.empty()) return;
    if (!frustum_.Intersects(outline.mesh->bounds().Transformed(outline.world))) return;
    frame_->outlines.push_back(outline);
}

void DrawListBuilder::AddParticles(std::span<const Particle> particles, const Texture* texture,
                                   BlendMode blend, bool lit) {
    if (particles.empty()) return;
    // Holds pointers into the caller's span, good for this call; sorting them avoids moving whole
    // particles. The vector is a member so that its memory is reused.
    sortScratch_.clear();
    for (const Particle& p : particles)
        if (p.size > 0 && p.color.a > 0 &&
            frustum_.Intersects(Aabb::FromCenterExtents(p.position, Vector3::one() * p.size)))
            sortScratch_.push_back(&p);
    if (sortScratch_.empty()) return;
    Vector3 eye = eye_, fwd = forward_;
    std::sort(sortScratch_.begin(), sortScratch_.end(), [&](const Particle* a, const Particle* b) {
        // Depth along the view direction, not distance from the eye, farthest first, so that
        // nearer particles blend over those behind. The order holds within this call's batch, not
        // between batches.
        return Vector3::Dot(a->position - eye, fwd) > Vector3::Dot(b->position - eye, fwd);
    });
    ParticleBatch batch;
    batch.texture = texture;
    batch.blend = blend;
    batch.lit = lit;
    batch.firstIndex = static_cast<uint32_t>(frame_->particleIndices.size());
    const float cx[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, cy[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (const Particle* p : sortScratch_) {
        uint32_t base = static_cast<uint32_t>(frame_->particleVertices.size());
        Rgba8 c = Rgba8::From(p->color);
        // The four vertices repeat the particle's centre and differ in the corner offset alone;
        // size and rotation travel along unapplied.
        for (int k = 0; k < 4; ++k)
            frame_->particleVertices.push_back({p->position.x,
                                                p->position.y,
                                                p->position.z,
                                                cx[k],
                                                cy[k],
                                                p->size,
                                                p->rotation * Mathf::Deg2Rad,
                                                {c.r, c.g, c.b, c.a}});
        frame_->particleIndices.insert(frame_->particleIndices.end(),
                                       {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    batch.indexCount = static_cast<uint32_t>(frame_->particleIndices.size()) - batch.firstIndex;
    frame_->particleBatches.push_back(batch);
}

void DrawListBuilder::Finish() {
    FrameDrawList& f = *frame_;
    // Lights: for each draw, the strongest that reach its bounds.
    struct Scored {
        float score;
        uint8_t index;
    };
    Scored scored[256];
    auto assign = [&](DrawItem& item) {
        int n = 0;
        for (size_t i = 0; i < f.lights.size(); ++i) {
            const LightData& l = f.lights[i];
            float d2 = SqrDistance(item.worldBounds, l.position);
            float r2 = l.range * l.range;
            if (d2 >= r2) continue;
            // Fades to 0 at the range: a light of range 10 whose distance to the bounds is 5 has a
            // fall of 0.75, so its score is scaled by 0.5625.
            float fall = 1.0f - d2 / r2;
            scored[n++] = {l.intensity * fall * fall * (l.color.r + l.color.g + l.color.b),
                           static_cast<uint8_t>(i)};
        }
        int keep = std::min(n, kMaxLightsPerDraw);
        std::partial_sort(scored, scored + keep, scored + n, [](const Scored& a, const Scored& b) {
            // Ties go to the lower index, since partial_sort gives equal elements no fixed order.
            return a.score != b.score ? a.score > b.score : a.index < b.index;
        });
        item.lightCount = static_cast<uint8_t>(keep);
        for (int k = 0; k < keep; ++k)
            item.lights[k] = scored[k].index;
        // A fixed order keeps the shader's sum the same whatever the scores were.
        std::sort(item.lights, item.lights + keep);
    };
    if (!f.lights.empty()) {
        for (DrawItem& item : f.opaque)
            assign(item);
        for (DrawItem& item : f.transparent)
            assign(item);
    }
    std::sort(f.opaque.begin(), f.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.sortKey < b.sortKey; });
    // The slots of one mesh have the same distance; a stable sort keeps them in slot order.
    std::stable_sort(f.transparent.begin(), f.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    UiBatcher::Build(f.ui, f.uiGeometry);
    // Runs before the counts, which include its casters, and after the lights are in, since the
    // brightest directional one sets the sun's direction.
    FitShadow();

    FrameCounts& c = f.counts;
    auto triangles = [](const DrawItem& d) {
        return static_cast<int64_t>(d.mesh->submesh(d.submesh).indexCount / 3);
    };
    if (f.view.drawSky) {
        c.drawCalls += 1;
        c.triangles += 1;
    }
    for (const DrawItem& d : f.opaque)
        c.triangles += triangles(d);
    for (const DrawItem& d : f.transparent)
        c.triangles += triangles(d);
    c.drawCalls += static_cast<int>(f.opaque.size() + f.transparent.size());
    for (const ShadowCaster& s : f.shadow.casters) {
        c.drawCalls += 1;
        c.triangles += static_cast<int64_t>(s.mesh->triangleCount());
    }
    for (const OutlineItem& o : f.outlines) {
        // One stencil pass and eight offset copies.
        c.drawCalls += 9;
        c.triangles += 9 * static_cast<int64_t>(o.mesh->triangleCount());
    }
    c.drawCalls += static_cast<int>(f.particleBatches.size());
    c.triangles += static_cast<int64_t>(f.particleIndices.size() / 3);
    c.drawCalls += static_cast<int>(f.uiGeometry.batches.size());
    c.triangles += static_cast<int64_t>(f.uiGeometry.indices.size() / 3);
}

}  // namespace loam
