// The window path: an SDL window with an OpenGL ES 3 context, here on SDL's offscreen video
// driver (EGL, no display needed), drawn by the window renderer.
#include "engine/render/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"

// Mesa's software driver keeps a buffer of a multisampled window surface after the surface is
// destroyed; the leak checker of the sanitizer builds is told that this one is not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}

namespace loam {
namespace {

TEST(GameWindow, OpensAContextAndTheRendererDrawsIntoIt) {
    // Headless runs name the offscreen driver; set it here too when the runner did not.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = GameWindow::Create("loam test", 96, 64, false, &error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 64);
    auto renderer = Renderer::CreateForWindow(*window, &error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->width(), 96);

    RenderView view;
    view.width = 96;
    view.height = 64;
    view.drawSky = false;
    view.clearColor = Color::green();
    FrameDrawList frame;
    DrawListBuilder builder;
    builder.Begin(frame, view, Environment{});
    builder.ui().Add(UiQuad::FromRect({0, 0, 48, 64}, Color::red()));
    builder.Finish();
    renderer->Render(frame);
    Bitmap img;
    ASSERT_TRUE(renderer->ReadPixels(img));  // before Present: the back buffer is this frame
    renderer->Present();
    EXPECT_EQ(img.at(10, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(80, 10), (Rgba8{0, 255, 0, 255}));
}

}  // namespace
}  // namespace loam
