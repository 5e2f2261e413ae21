// The offscreen renderer drawing meshes, checked by pixels.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/render/ProceduralTextures.h"
#include "tests/engine/render/RenderFixture.h"

namespace loam::testing_render {
namespace {

class OffscreenMesh : public RenderTest {};

// The corners are compared with a tolerance of 0, so nothing but the clear colour may reach them.
// A box has 6 faces of 2 triangles each, hence 12 triangles in one draw call.
TEST_F(OffscreenMesh, ClearsAndDrawsALitBoxInTheMiddle) {
    auto box = MeshBuilder::Box({2, 2, 2});
    Begin();
    AddMesh(*box, Material::Make(Color::red()));
    Bitmap img = Draw();
    Rgba8 c = Centre(img);
    EXPECT_GT(c.r, 100);
    EXPECT_LT(c.g, 30);
    EXPECT_LT(c.b, 30);
    EXPECT_TRUE(Near(At(img, 2, 2), ClearPixel(), 0));
    EXPECT_TRUE(Near(At(img, kWidth - 3, kHeight - 3), ClearPixel(), 0));
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().triangles, 12);
}

TEST_F(OffscreenMesh, FaceTurnedToTheSunIsBrighterThanOneInShadow) {
    auto box = MeshBuilder::Box({2, 2, 2});
    // The direction is the way the light travels, not the way to the sun. It is set before Begin
    // so that the whole frame uses it.
    auto brightness = [&](Vector3 sun) {
        env.sunDirection = sun;
        Begin();
        AddMesh(*box, Material::Make(Color::white()));
        return Brightness(Centre(Draw()));
    };
    int lit = brightness({0, 0, 1});      // light travels +Z onto the face looking at the eye
    int shadow = brightness({0, 0, -1});  // light from behind the box
    EXPECT_GT(lit, shadow + 150);
    EXPECT_GT(shadow, 0);  // ambient remains
}

// The ground under a box in the sun is darker than open ground beside it; without the box the same
// spot is as bright as the open ground.
TEST_F(OffscreenMesh, ABoxCastsItsShadowOnTheGroundBelow) {
    env.shadows = true;
    env.sunDirection = Vector3{0, -1, 0.25f}.normalized();
    view.position = {0, 6, -6};
    // From (0, 6, -6) this looks 45° down at the origin, low enough to see the ground under the
    // box's front edge.
    view.rotation = Quaternion::LookRotation(Vector3{0, -6, 6}.normalized());
    auto ground = MeshBuilder::Plane(30, 30);
    auto box = MeshBuilder::Box({2, 2, 2});
    // The box spans y 1.5 to 3.5 and z -0.5 to 1.5. Going from the ground point (0, 0, 0.1) back
    // towards the sun, z falls by 0.25 for each unit of height, so at y 1.5 it is -0.275, which is
    // inside the box's underside. The other ground point, at x 3, is clear of the box, which ends
    // at x 1.
    const Matrix4x4 above = Matrix4x4::TRS({0, 2.5f, 0.5f}, Quaternion::identity(), Vector3::one());
    auto draw = [&](bool withBox) {
        Begin();
        AddMesh(*ground, Material::Make(Color::white()));
        if (withBox) AddMesh(*box, Material::Make(Color::red()), above);
        return Draw();
    };
    // Where a ground point in the shadow (just under the box's front) and one beside it show.
    auto screen = [&](Vector3 p) {
        RenderView v = view;
        Vector3 s = v.WorldToScreen(p);
        return std::pair{static_cast<int>(s.x), static_cast<int>(s.y)};
    };
    auto [ux, uy] = screen({0, 0, 0.1f});
    auto [ox, oy] = screen({3, 0, 0.1f});
    // Both frames use the same view, so pixel positions worked out once hold for both.
    Bitmap with = draw(true), without = draw(false);
    int shaded = Brightness(At(with, ux, uy)), open = Brightness(At(with, ox, oy));
    EXPECT_LT(shaded + 150, open);
    EXPECT_NEAR(Brightness(At(without, ux, uy)), open, 12);
    EXPECT_GT(shaded, 0);  // the ambient light remains in a shadow
}

TEST_F(OffscreenMesh, LightFadesWithDepthBelowTheSurface) {
    auto box = MeshBuilder::Box({2, 2, 2});
    auto brightness = [&](float surface) {
        env.surfaceHeight = surface;
        env.darkeningDepth = 10;
        env.deepLight = 0.05f;
        Begin();
        AddMesh(*box, Material::Make(Color::white()));
        return Brightness(Centre(Draw()));
    };
    // The box sits at y 0, so these surface heights put it 20 above the surface, 5 below it and 30
    // below it. A depth of 5 is half the darkening depth of 10, and 30 is well past it, where
    // little more than the deep light is left.
    int above = brightness(-20), shallow = brightness(5), deep = brightness(30);
    EXPECT_GT(above, shallow + 40);
    EXPECT_GT(shallow, deep + 40);
    EXPECT_LT(deep, 60);
}

TEST_F(OffscreenMesh, PointLightBrightensADarkCave) {
    env.surfaceHeight = 50;  // deep underground: almost no sun or ambient
    auto box = MeshBuilder::Box({2, 2, 2});
    auto brightness = [&](bool lamp) {
        Begin();
        // The lamp hangs at z -2, one unit in front of the box face at z -1 that the eye sees.
        if (lamp) builder.AddLight({LightType::Point, {0, 0, -2}, {}, Color{1, 0.8f, 0.5f}, 2.0f, 6.0f});
        AddMesh(*box, Material::Make(Color::white()));
        Bitmap img = Draw();
        return Brightness(Centre(img));
    };
    int dark = brightness(false), lamp = brightness(true);
    EXPECT_LT(dark, 60);
    EXPECT_GT(lamp, dark + 200);
    // The frame still holds the last draw, which is the one with the lamp, because the two calls
    // above run from left to right.
    EXPECT_EQ(frame.opaque[0].lightCount, 1);
}

TEST_F(OffscreenMesh, FogHidesFarObjectsInTheFogColour) {
    env.fog = true;
    env.fogColor = Color{0.8f, 0.8f, 0.2f};
    env.fogStart = 1;
    env.fogEnd = 3;
    auto box = MeshBuilder::Box({2, 2, 2});
    Begin();
    AddMesh(*box, Material::Make(Color::red()));
    Bitmap img = Draw();
    // Past the fog's end nothing of an object's own colour is left, so the red box must match the
    // fog colour and not merely be tinted by it.
    EXPECT_TRUE(Near(Centre(img), Rgba8::From(env.fogColor), 3));
}

TEST_F(OffscreenMesh, EmissionShowsWithoutAnyLight) {
    env.surfaceHeight = 50;
    // With the deep light at 0 as well, the white base colour has nothing to reflect, so the pixel
    // shows emission alone: 0.8 × 255 = 204 in green and almost nothing in red.
    env.deepLight = 0;
    auto box = MeshBuilder::Box({2, 2, 2});
    auto m = Material::Make(Color::white());
    m->emission = Color{0, 0.8f, 0};
    Begin();
    AddMesh(*box, m);
    Rgba8 c = Centre(Draw());
    EXPECT_NEAR(c.g, 204, 3);
    EXPECT_LT(c.r, 5);
}

TEST_F(OffscreenMesh, EachMaterialSlotDrawsItsSubmeshAndSlotsCanBeReplaced) {
    // Two quads side by side in one mesh, one submesh each.
    auto mesh = std::make_shared<Mesh>();
    // The quads meet at x 0 but do not share vertices there. Each runs clockwise as seen from -Z,
    // where the eye is, so both show their front.
    mesh->positions = {{-2, -1, 0}, {-2, 1, 0}, {0, 1, 0}, {0, -1, 0},
                       {0, -1, 0},  {0, 1, 0},  {2, 1, 0}, {2, -1, 0}};
    mesh->normals.assign(8, Vector3::back());
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // Each pair is a first index and an index count: the left quad uses indices 0 to 5 and the
    // right one 6 to 11. Slot i draws submesh i.
    mesh->submeshes = {{0, 6}, {6, 6}};
    mesh->Changed();
    std::vector<std::shared_ptr<Material>> slots = {Material::Make(Color::red(), ShaderKind::Unlit),
                                                    Material::Make(Color::green(), ShaderKind::Unlit)};
    auto draw = [&] {
        Begin();
        builder.AddMesh(*mesh, slots, Matrix4x4::identity());
        return Draw();
    };
    Bitmap img = draw();
    EXPECT_TRUE(Near(At(img, kWidth / 2 - 20, kHeight / 2), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(img, kWidth / 2 + 20, kHeight / 2), {0, 255, 0, 255}));
    // Only the slot list changes, so the mesh needs no call to Changed before it is drawn again.
    slots[1] = Material::Make(Color::white(), ShaderKind::Unlit);
    img = draw();
    EXPECT_TRUE(Near(At(img, kWidth / 2 + 20, kHeight / 2), {255, 255, 255, 255}));
}

TEST_F(OffscreenMesh, EditedMeshIsUploadedAgain) {
    auto quad = MeshBuilder::Plane(2, 2, 1);
    // Stand the plane up facing the eye, left of the centre.
    Matrix4x4 world = Matrix4x4::TRS({-2, 0, 0}, Quaternion::Euler(-90, 0, 0), Vector3::one());
    auto m = Material::Make(Color::white(), ShaderKind::Unlit);
    Begin();
    AddMesh(*quad, m, world);
    Bitmap before = Draw();
    EXPECT_FALSE(Near(At(before, kWidth / 2, kHeight / 2), {255, 255, 255, 255}));
    for (Vector3& p : quad->positions)
        p.x += 2;  // now centred
    // Writing to the positions leaves the mesh's version and bounds as they were; Changed renews
    // both, and the version is what tells an edited mesh from the one drawn before.
    quad->Changed();
    Begin();
    AddMesh(*quad, m, world);
    Bitmap after = Draw();
    EXPECT_TRUE(Near(Centre(after), {255, 255, 255, 255}));
}

TEST_F(OffscreenMesh, BlendShapeWeightMovesVertices) {
    // A quad facing the eye whose top edge a blend shape raises by 2 m at weight 100.
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {1, -1, 0}};
    mesh->normals.assign(4, Vector3::back());
    mesh->indices = {0, 1, 2, 0, 2, 3};
    // One offset per vertex: only vertices 1 and 2, the top edge, move.
    mesh->blendShapes.push_back({"raise", {{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 0}}, {}});
    mesh->Changed();
    auto m = Material::Make(Color::white(), ShaderKind::Unlit);
    int probeY = kHeight / 2 + 15;  // above the quad's unraised top edge
    auto probe = [&](float weight) {
        Begin();
        // The weights are passed as a pointer and a count. The pointer is to this lambda's own
        // parameter, which stays alive until Draw has returned.
        AddMesh(*mesh, m, Matrix4x4::identity(), &weight, 1);
        return At(Draw(), kWidth / 2, probeY);
    };
    EXPECT_TRUE(Near(probe(0), ClearPixel()));
    EXPECT_TRUE(Near(probe(100), {255, 255, 255, 255}));
    // Half weight raises the edge 1 m: the probe (about 0.9 m up) is covered too.
    EXPECT_TRUE(Near(probe(50), {255, 255, 255, 255}));
}

// The terrain's openness (its vertex colour's red) takes ambient light away: the floor of a tunnel
// (openness low) is darker than open ground (openness 1, or no colours at all) under the same
// light; the sun is behind the plane so only ambient light counts.
TEST_F(OffscreenMesh, EnclosedTerrainIsDarkerThanOpenGround) {
    auto plane = MeshBuilder::Plane(8, 8, 2);
    Matrix4x4 world = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(-90, 0, 0), Vector3::one());
    auto terrain = Material::Make(Color::white(), ShaderKind::Terrain);
    terrain->layers = ProceduralTextures::TerrainLayers();
    env.sunDirection = {0, 0, -1};
    // All the weight goes to the first layer, so only the openness differs between the frames.
    plane->textureWeights.assign(plane->vertexCount(), {1, 0, 0, 0});
    auto brightness = [&](std::optional<float> openness) {
        // Clearing first lets a call without a value draw a mesh that has no colours at all,
        // whatever the call before it left behind.
        plane->colors.clear();
        if (openness) plane->colors.assign(plane->vertexCount(), Color{*openness, *openness, *openness, 1});
        plane->Changed();
        Begin();
        AddMesh(*plane, terrain, world);
        return Brightness(Centre(Draw()));
    };
    const int none = brightness(std::nullopt), open = brightness(1.0f), tunnel = brightness(0.35f),
              closed = brightness(0.0f);
    // A mesh without colours must look fully open, so terrain that never sets them is not
    // darkened. At openness 0.35 less than half of the open brightness may remain.
    EXPECT_NEAR(open, none, 3);
    EXPECT_LT(tunnel * 2, open);
    EXPECT_LT(closed, tunnel);
}

TEST_F(OffscreenMesh, TerrainBlendsItsLayersByVertexWeights) {
    auto plane = MeshBuilder::Plane(8, 8, 2);
    Matrix4x4 world = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(-90, 0, 0), Vector3::one());
    auto terrain = Material::Make(Color::white(), ShaderKind::Terrain);
    terrain->layers = ProceduralTextures::TerrainLayers();
    terrain->layerTileSize = 2;
    env.sunDirection = {0, 0, 1};
    auto average = [&](int layer) {
        plane->textureWeights.assign(plane->vertexCount(), {0, 0, 0, 0});
        // Each vertex gives its full weight to one layer, so the picture shows that layer unmixed.
        for (auto& w : plane->textureWeights)
            w[layer] = 1;
        plane->Changed();
        Begin();
        AddMesh(*plane, terrain, world);
        Bitmap img = Draw();
        int r = 0, g = 0, b = 0, n = 0;
        // The layers are patterned, so a single pixel could fall on a light or dark spot. The mean
        // is taken over a block of 60 × 60 = 3600 pixels around the middle.
        for (int y = 30; y < 90; ++y)
            for (int x = 50; x < 110; ++x) {
                Rgba8 p = At(img, x, y);
                r += p.r;
                g += p.g;
                b += p.b;
                ++n;
            }
        return Color{r / (255.0f * n), g / (255.0f * n), b / (255.0f * n)};
    };
    Color soil = average(0), gold = average(1), coal = average(2), metal = average(3);
    // Soil is brown, gold more yellow, coal nearly black, metal grey.
    EXPECT_GT(soil.r, soil.b + 0.1f);
    // Red plus green minus twice blue measures yellowness: any grey gives 0, and pure yellow gives
    // 2.
    EXPECT_GT(gold.r + gold.g - 2 * gold.b, soil.r + soil.g - 2 * soil.b);
    EXPECT_LT(coal.r + coal.g + coal.b, 0.5f * (soil.r + soil.g + soil.b));
    // Grey has nearly equal channels, so metal must show a smaller gap between red and blue than
    // brown soil does.
    EXPECT_LT(std::fabs(metal.r - metal.b), std::fabs(soil.r - soil.b));
}

TEST_F(OffscreenMesh, ParticlesFaceTheEye) {
    std::vector<Particle> particles = {{{0, 0, 0}, 1.0f, 0, Color::red()}};
    Begin();
    builder.AddParticles(particles, nullptr, BlendMode::Alpha, false);
    Bitmap img = Draw();
    // Red comes out at full strength, so the sun and ambient light do not shade this particle.
    EXPECT_TRUE(Near(Centre(img), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(img, 2, 2), ClearPixel()));
}

TEST_F(OffscreenMesh, OutlineRingsTheSelectedObject) {
    auto box = MeshBuilder::Box({2, 2, 2});
    auto m = Material::Make(Color::white(), ShaderKind::Unlit);
    // The box's right edge in screen pixels.
    float edge = view.WorldToScreen({1, 0, -1}).x;
    // Two pixels outside the edge is background without the outline and within the ring when it is
    // drawn.
    int probeX = static_cast<int>(edge) + 2;
    auto probe = [&](bool outlined) {
        Begin();
        AddMesh(*box, m);
        if (outlined) builder.AddOutline({box.get(), Matrix4x4::identity(), nullptr, 0, Color::yellow(), 4});
        Bitmap img = Draw();
        return std::make_pair(At(img, probeX, kHeight / 2), Centre(img));
    };
    auto [plainRing, plainCentre] = probe(false);
    auto [ring, centre] = probe(true);
    EXPECT_TRUE(Near(plainRing, ClearPixel()));
    EXPECT_TRUE(Near(ring, Rgba8::From(Color::yellow())));
    EXPECT_TRUE(Near(centre, plainCentre));  // the object itself is not covered
}

TEST_F(OffscreenMesh, SkyIsLighterAtTheHorizonThanOverhead) {
    view.drawSky = true;
    view.rotation = Quaternion::Euler(-30, 0, 0);  // look up a little
    Begin();
    Bitmap img = Draw();
    // Rows count upwards from the bottom of the picture, so row 2 is the one nearest the horizon
    // and the last rows look highest into the sky.
    Rgba8 top = At(img, kWidth / 2, kHeight - 2), low = At(img, kWidth / 2, 2);
    EXPECT_GT(Brightness(low), Brightness(top));
    EXPECT_GT(top.b, top.r);
}

TEST_F(OffscreenMesh, ScreenshotPngHoldsTheFramePixels) {
    auto box = MeshBuilder::Box({2, 2, 2});
    Begin();
    AddMesh(*box, Material::Make(Color::green()));
    Bitmap img = Draw();
    auto path = std::filesystem::temp_directory_path() / "loam_render_screenshot_test.png";
    ASSERT_TRUE(img.WritePng(path));
    Bitmap back = Bitmap::LoadPng(path);
    // The picture is already in memory, and removing the file before the assertions means a failed
    // one does not leave it behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back.width(), kWidth);
    ASSERT_EQ(back.height(), kHeight);
    EXPECT_EQ(back.at(kWidth / 2, kHeight / 2), img.at(kWidth / 2, kHeight / 2));
    EXPECT_EQ(back.at(0, 0), img.at(0, 0));
}

}  // namespace
}  // namespace loam::testing_render
