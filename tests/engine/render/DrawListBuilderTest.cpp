#include "engine/render/DrawListBuilder.h"

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "tests/support/CaseName.h"

namespace loam {
namespace {

class DrawListBuilderTest : public testing::Test {
protected:
    void SetUp() override {
        view.position = {0, 0, 0};
        view.farClip = 100;
        builder.Begin(frame, view, env);
    }
    void Add(Vector3 at, std::shared_ptr<Material> m) {
        slots.push_back({m});
        builder.AddMesh(*box, slots.back(), Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one()));
    }
    std::shared_ptr<Mesh> box = MeshBuilder::Box();
    std::vector<std::vector<std::shared_ptr<Material>>> slots;
    RenderView view;
    Environment env;
    FrameDrawList frame;
    DrawListBuilder builder;
};

struct CullCase {
    Vector3 position;
    bool visible;
};
// Printed in test names and failure messages.
inline void PrintTo(const CullCase& c, std::ostream* os) {
    *os << (c.visible ? "visible at " : "culled at ") << c.position.x << " " << c.position.y << " "
        << c.position.z;
}

class DrawListCulling : public DrawListBuilderTest, public testing::WithParamInterface<CullCase> {};

TEST_P(DrawListCulling, OnlyMeshesInsideTheViewAreDrawn) {
    Add(GetParam().position, Material::Make(Color::white()));
    builder.Finish();
    EXPECT_EQ(frame.opaque.size(), GetParam().visible ? 1u : 0u);
    EXPECT_EQ(frame.counts.culled, GetParam().visible ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawListCulling,
                         testing::Values(CullCase{{0, 0, 10}, true},     // ahead
                                         CullCase{{0, 0, -10}, false},   // behind
                                         CullCase{{40, 0, 10}, false},   // far to the right
                                         CullCase{{6, 0, 10}, true},     // near the right edge
                                         CullCase{{0, 0, 99.8f}, true},  // touching the far plane
                                         CullCase{{0, 0, 150}, false},   // beyond it
                                         CullCase{{0, 0, 0.3f}, true}),
                         loam::test::CaseName{});  // around the near plane

TEST_F(DrawListBuilderTest, OpaqueSortsByShaderThenFrontToBackTransparentBackToFront) {
    auto lit = Material::Make(Color::white());
    auto terrain = Material::Make(Color::white(), ShaderKind::Terrain);
    auto glass = Material::Make(Color{1, 1, 1, 0.5f});
    glass->blend = BlendMode::Alpha;
    Add({0, 0, 30}, lit);
    Add({0, 0, 10}, terrain);
    Add({0, 0, 20}, lit);
    Add({0, 0, 5}, glass);
    Add({0, 0, 25}, glass);
    builder.Finish();
    ASSERT_EQ(frame.opaque.size(), 3u);
    EXPECT_EQ(frame.opaque[0].material, lit.get());
    EXPECT_NEAR(frame.opaque[0].distance, 20, 0.01f);
    EXPECT_NEAR(frame.opaque[1].distance, 30, 0.01f);
    EXPECT_EQ(frame.opaque[2].material, terrain.get());
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_NEAR(frame.transparent[0].distance, 25, 0.01f);
    EXPECT_NEAR(frame.transparent[1].distance, 5, 0.01f);
}

TEST_F(DrawListBuilderTest, MaterialSlotsMapToSubmeshes) {
    auto mesh = std::make_shared<Mesh>(*box);
    mesh->submeshes = {{0, 18}, {18, 18}};
    mesh->Changed();
    std::vector<std::shared_ptr<Material>> materials = {Material::Make(Color::red()), nullptr,
                                                        Material::Make(Color::blue())};
    builder.AddMesh(*mesh, materials, Matrix4x4::TRS({0, 0, 5}, Quaternion::identity(), Vector3::one()));
    builder.Finish();
    ASSERT_EQ(frame.opaque.size(), 2u);  // the null slot draws nothing
    std::vector<int> submeshes = {frame.opaque[0].submesh, frame.opaque[1].submesh};
    std::sort(submeshes.begin(), submeshes.end());
    EXPECT_EQ(submeshes, (std::vector<int>{0, 1}));  // the third slot repeats the last submesh
}

TEST_F(DrawListBuilderTest, EachDrawGetsTheStrongestLightsThatReachIt) {
    Add({0, 0, 10}, Material::Make(Color::white()));
    Add({0, 0, 60}, Material::Make(Color::white()));
    // Ten lamps around the near box, of rising intensity, and one that reaches nothing visible.
    for (int i = 0; i < 10; ++i)
        builder.AddLight(
            {LightType::Point, {static_cast<float>(i % 3) - 1, 1, 9}, {}, Color::white(), 0.1f * (i + 1), 5});
    builder.AddLight({LightType::Point, {0, 0, -50}, {}, Color::white(), 5, 5});
    builder.Finish();
    ASSERT_EQ(frame.lights.size(), 10u);  // the one behind the eye is dropped
    const DrawItem* near =
        frame.opaque[0].distance < frame.opaque[1].distance ? &frame.opaque[0] : &frame.opaque[1];
    const DrawItem* far = near == &frame.opaque[0] ? &frame.opaque[1] : &frame.opaque[0];
    ASSERT_EQ(near->lightCount, kMaxLightsPerDraw);
    // The two weakest (lights 0 and 1) are left out; the rest are listed in order.
    for (int k = 0; k < kMaxLightsPerDraw; ++k)
        EXPECT_EQ(near->lights[k], k + 2);
    EXPECT_EQ(far->lightCount, 0);
}

TEST_F(DrawListBuilderTest, BrightestDirectionalLightBecomesTheSun) {
    builder.AddLight({LightType::Directional, {}, {0, -1, 0}, Color::white(), 0.5f, 0});
    // Stronger, but red only: less light in all than the white one.
    builder.AddLight({LightType::Directional, {}, {1, 0, 0}, Color::red(), 1.2f, 0});
    builder.AddLight({LightType::Directional, {}, {0, 0, 1}, Color::white(), 0.2f, 0});
    builder.Finish();
    EXPECT_EQ(frame.environment.sunDirection, Vector3(0, -1, 0));
    EXPECT_FLOAT_EQ(frame.environment.sunIntensity, 0.5f);
    EXPECT_TRUE(frame.lights.empty());
}

TEST_F(DrawListBuilderTest, ParticlesAreSortedBackToFrontAndCounted) {
    std::vector<Particle> ps = {{{0, 0, 5}, 1, 0, Color::red()},
                                {{0, 0, 20}, 1, 0, Color::green()},
                                {{0, 0, -5}, 1, 0, Color::blue()},   // behind the eye
                                {{0, 0, 8}, 0, 0, Color::white()}};  // no size
    builder.AddParticles(ps, nullptr, BlendMode::Alpha, true);
    builder.Finish();
    ASSERT_EQ(frame.particleBatches.size(), 1u);
    EXPECT_EQ(frame.particleBatches[0].indexCount, 12u);
    ASSERT_EQ(frame.particleVertices.size(), 8u);
    EXPECT_EQ(frame.particleVertices[0].z, 20);  // the far one first
    EXPECT_EQ(frame.particleVertices[4].z, 5);
}

TEST_F(DrawListBuilderTest, CountsMatchWhatTheFrameHolds) {
    view.drawSky = true;
    builder.Begin(frame, view, env);
    Add({0, 0, 10}, Material::Make(Color::white()));
    builder.AddOutline({box.get(), Matrix4x4::TRS({0, 0, 10}, Quaternion::identity(), Vector3::one())});
    builder.ui().Add(UiQuad::FromRect({0, 0, 10, 10}));
    builder.Finish();
    EXPECT_EQ(frame.counts.drawCalls, 1 + 1 + 1 + 9 + 1);  // sky, box, its shadow, outline, ui
    EXPECT_EQ(frame.counts.triangles, 1 + 12 + 12 + 9 * 12 + 2);
}

// Which meshes go into the sun's map: the sun shines straight down, the eye looks along +Z.
struct CasterCase {
    const char* name;
    Vector3 position;
    BlendMode blend;
    bool castShadows;
    bool casts;
};

class ShadowCasters : public DrawListBuilderTest, public testing::WithParamInterface<CasterCase> {};

TEST_P(ShadowCasters, OnlyOpaqueCastingMeshesOverTheShadowedRegion) {
    env.sunDirection = Vector3::down();
    builder.Begin(frame, view, env);
    auto m = Material::Make(Color::white());
    m->blend = GetParam().blend;
    m->castShadows = GetParam().castShadows;
    Add(GetParam().position, m);
    builder.Finish();
    ASSERT_TRUE(frame.shadow.enabled);
    EXPECT_EQ(frame.shadow.casters.size(), GetParam().casts ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    DrawListBuilder, ShadowCasters,
    testing::Values(CasterCase{"InView", {0, 0, 10}, BlendMode::Opaque, true, true},
                    // Out of the view but above the ground in front of the eye: its shadow is seen.
                    CasterCase{"AboveTheViewOutsideIt", {0, 40, 10}, BlendMode::Opaque, true, true},
                    CasterCase{"BeyondTheShadowDistance", {0, 0, 300}, BlendMode::Opaque, true, false},
                    CasterCase{"Transparent", {0, 0, 10}, BlendMode::Alpha, true, false},
                    CasterCase{"MaterialThatDoesNotCast", {0, 0, 10}, BlendMode::Opaque, false, false}),
    [](const testing::TestParamInfo<CasterCase>& info) { return std::string(info.param.name); });

TEST_F(DrawListBuilderTest, NoShadowPassWithoutShadows) {
    env.shadows = false;
    builder.Begin(frame, view, env);
    Add({0, 0, 10}, Material::Make(Color::white()));
    builder.Finish();
    EXPECT_FALSE(frame.shadow.enabled);
    EXPECT_TRUE(frame.shadow.casters.empty());
}

// The map's region holds the part of the view within the shadow distance, and its placement moves
// only in whole texels as the eye moves, so shadow edges stay put.
TEST_F(DrawListBuilderTest, ShadowRegionCoversTheNearViewAndMovesInWholeTexels) {
    env.sunDirection = Vector3{0.3f, -0.8f, 0.4f}.normalized();
    builder.Begin(frame, view, env);
    builder.Finish();
    const Matrix4x4 a = frame.shadow.lightViewProjection;
    for (Vector3 p : {Vector3{0, 0, 1}, Vector3{0, 0, env.shadowDistance * 0.95f}, Vector3{-20, 5, 30}}) {
        Vector3 c = a.MultiplyPoint(p);
        EXPECT_LT(std::abs(c.x), 1.0f) << p.x << "," << p.y << "," << p.z;
        EXPECT_LT(std::abs(c.y), 1.0f);
        EXPECT_LT(std::abs(c.z), 1.0f);
    }
    view.position = {0.013f, 0, 0};
    builder.Begin(frame, view, env);
    builder.Finish();
    const float texel = frame.shadow.texelWorldSize;
    ASSERT_GT(texel, 0);
    // A fixed world point lands on the map a whole number of texels away from before.
    Vector3 before = a.MultiplyPoint({5, 0, 10}),
            after = frame.shadow.lightViewProjection.MultiplyPoint({5, 0, 10});
    float shiftTexels = (after.x - before.x) * kShadowMapSize / 2;
    EXPECT_NEAR(shiftTexels, std::round(shiftTexels), 1e-2);
}

}  // namespace
}  // namespace loam
