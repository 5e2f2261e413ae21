// Multisampled offscreen frames: smooth edges, the same interiors.
#include <gtest/gtest.h>

#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"

namespace loam {
namespace {

// A white diamond (a quad turned 45°) on black; counts the edge pixels that are neither.
int GreyPixels(int samples, Rgba8* centre) {
    std::string error;
    auto r = Renderer::CreateOffscreen(64, 64, &error, samples);
    EXPECT_TRUE(r) << error;
    if (!r) return -1;
    RenderView view;
    view.width = view.height = 64;
    view.drawSky = false;
    view.clearColor = Color::black();
    FrameDrawList frame;
    DrawListBuilder b;
    b.Begin(frame, view, Environment{});
    UiQuad q;
    q.corners[0] = {32, 4};
    q.corners[1] = {60, 32};
    q.corners[2] = {32, 60};
    q.corners[3] = {4, 32};
    b.ui().Add(q);
    b.Finish();
    r->Render(frame);
    Bitmap img;
    EXPECT_TRUE(r->ReadPixels(img));
    *centre = img.at(32, 32);
    int grey = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            grey += img.at(x, y).r > 10 && img.at(x, y).r < 245;
    return grey;
}

TEST(Multisample, EdgesAreSmoothedAndInteriorsUnchanged) {
    Rgba8 plainCentre, smoothCentre;
    int plain = GreyPixels(1, &plainCentre);
    int smooth = GreyPixels(4, &smoothCentre);
    EXPECT_EQ(plain, 0);
    EXPECT_GT(smooth, 60);  // most pixels along the four edges
    EXPECT_EQ(plainCentre, (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(smoothCentre, plainCentre);
}

}  // namespace
}  // namespace loam
