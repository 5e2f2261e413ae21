/*
 * Checks the state a MeshRenderer keeps for drawing: its blend shape weights, its material slots
 * and its place in the static list of enabled renderers. That list, like the main camera, follows
 * the scene as it begins, as objects or components are switched off, and as it restarts.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "tests/support/EngineTest.h"

namespace loam {
namespace {

class MeshRendererTest : public test::EngineTest {};

TEST_F(MeshRendererTest, BlendShapeWeightsAreClampedAndBoundToTheMesh) {
    auto mesh = MeshBuilder::Box();
    mesh->blendShapes.push_back({"heap", std::vector<Vector3>(mesh->vertexCount()), {}});
    mesh->Changed();
    auto* r = scene().CreateObject("heap")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    // Weights run from 0 to 100, so 150 is stored as 100 and -3 as 0.
    r->SetBlendShapeWeight(0, 150);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 100);
    r->SetBlendShapeWeight(0, -3);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 0);
    r->SetBlendShapeWeight(0, 37.5f);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 37.5f);
    // The mesh has one shape, so index 1 is ignored: it reads back as 0 and does not grow the
    // weight array.
    r->SetBlendShapeWeight(1, 50);  // no such shape
    EXPECT_EQ(r->GetBlendShapeWeight(1), 0);
    EXPECT_EQ(r->blendShapeWeights().size(), 1u);
}

TEST_F(MeshRendererTest, MaterialIsTheFirstSlot) {
    auto* r = scene().CreateObject("r")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->material(), nullptr);
    auto red = Material::Make(Color::red());
    // With no slots yet, this creates the first one; later calls replace it and leave the other
    // slots alone.
    r->SetMaterial(red);
    ASSERT_EQ(r->materials.size(), 1u);
    r->materials.push_back(Material::Make(Color::blue()));
    auto green = Material::Make(Color::green());
    r->SetMaterial(green);
    EXPECT_EQ(r->material(), green);
    EXPECT_EQ(r->materials.size(), 2u);
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersAndCamerasAreListed) {
    auto* a = scene().CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = scene().CreateObject("b")->AddComponent<MeshRenderer>();
    auto* cam = scene().CreateObject("cam")->AddComponent<Camera>();
    EXPECT_TRUE(MeshRenderer::all().empty());  // nothing is enabled before the scene begins
    scene().Begin();
    EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{a, b}));
    EXPECT_EQ(Camera::main(), cam);  // untagged, but the only one
    // Deactivating the object unlists its renderer, just as disabling the camera component itself
    // does below.
    a->gameObject().SetActive(false);
    EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{b}));
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The list is static and outlives a scene, so it must not keep pointers to the old renderers.
    Restart();
    EXPECT_TRUE(MeshRenderer::all().empty());
}

}  // namespace
}  // namespace loam
