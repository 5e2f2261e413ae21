#pragma once
// One offscreen renderer shared by a test suite, a default view (eye at z = -5 looking along +Z
// at the origin, no sky, a plain clear colour) and pixel helpers in screen coordinates (origin
// bottom-left).
#include <gtest/gtest.h>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace loam::testing_render {

inline constexpr int kWidth = 160, kHeight = 120;
inline constexpr Color kClear{0.0f, 0.0f, 1.0f, 1.0f};

class RenderTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        std::string error;
        renderer_ = Renderer::CreateOffscreen(kWidth, kHeight, &error).release();
        if (!renderer_) creationError_ = error;
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }

protected:
    void SetUp() override {
        ASSERT_NE(renderer_, nullptr) << creationError_;
        view.position = {0, 0, -5};
        view.width = kWidth;
        view.height = kHeight;
        view.drawSky = false;
        view.clearColor = kClear;
        env.fog = false;
        env.surfaceHeight = -100;  // full light unless a test says otherwise
        env.shadows = false;       // shading tests measure without the sun's shadow map
    }
    void Begin() { builder.Begin(frame, view, env); }
    Bitmap Draw() {
        builder.Finish();
        renderer_->Render(frame);
        Bitmap img;
        EXPECT_TRUE(renderer_->ReadPixels(img));
        if (const char* d = std::getenv("LOAM_DUMP")) {
            static int n = 0;
            img.WritePng(std::string(d) + "/" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                         std::to_string(n++) + ".png");
        }
        return img;
    }
    // Pixel at screen (x, y), origin bottom-left.
    static Rgba8 At(const Bitmap& img, int x, int y) { return img.at(x, img.height() - 1 - y); }
    static Rgba8 Centre(const Bitmap& img) { return At(img, img.width() / 2, img.height() / 2); }
    static int Brightness(Rgba8 c) { return c.r + c.g + c.b; }
    static bool Near(Rgba8 a, Rgba8 b, int tolerance = 2) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static Rgba8 ClearPixel() { return Rgba8::From(kClear); }
    void AddMesh(const Mesh& mesh, std::shared_ptr<Material> m,
                 const Matrix4x4& world = Matrix4x4::identity(), const float* weights = nullptr,
                 int count = 0) {
        materials.push_back({std::move(m)});
        builder.AddMesh(mesh, materials.back(), world, weights, count);
    }

    static Renderer* renderer_;
    static std::string creationError_;
    RenderView view;
    Environment env;
    FrameDrawList frame;
    DrawListBuilder builder;
    std::vector<std::vector<std::shared_ptr<Material>>> materials;
};

inline Renderer* RenderTest::renderer_ = nullptr;
inline std::string RenderTest::creationError_;

}  // namespace loam::testing_render
