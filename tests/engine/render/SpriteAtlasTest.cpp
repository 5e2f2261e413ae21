/*
 * Small pictures are packed into one texture and looked up by name. Pack consumes the named
 * bitmaps and returns an atlas, or nothing when they do not fit the size limit; Find then gives a
 * sprite with its size and texture coordinates, or null for an unknown name. The last test checks
 * the icons that ship with the program.
 */
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

namespace loam {
namespace {

Bitmap Solid(int w, int h, Rgba8 c) {
    return Bitmap(w, h, c);
}

TEST(SpriteAtlas, PacksPicturesAndFindsThemByName) {
    std::vector<SpriteAtlas::Source> sources;
    sources.push_back({"red", Solid(30, 20, {255, 0, 0, 255})});
    sources.push_back({"green", Solid(64, 64, {0, 255, 0, 255})});
    sources.push_back({"blue", Solid(5, 50, {0, 0, 255, 255})});
    auto atlas = SpriteAtlas::Pack(std::move(sources));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->size(), 3u);
    EXPECT_EQ(atlas->Find("pink"), nullptr);
    const Bitmap& img = atlas->texture()->bitmap();
    for (auto [name, colour, w, h] : {std::tuple{"red", Rgba8{255, 0, 0, 255}, 30, 20},
                                      std::tuple{"green", Rgba8{0, 255, 0, 255}, 64, 64},
                                      std::tuple{"blue", Rgba8{0, 0, 255, 255}, 5, 50}}) {
        const Sprite* s = atlas->Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->width, w);
        EXPECT_EQ(s->height, h);
        EXPECT_EQ(s->texture, atlas->texture().get());
        // Texture coordinates are fractions of the atlas, so their span times the atlas size has
        // to give back the picture's size.
        EXPECT_NEAR((s->uv.u1 - s->uv.u0) * img.width(), w, 1e-3f);
        EXPECT_NEAR((s->uv.v1 - s->uv.v0) * img.height(), h, 1e-3f);
        // Every pixel of the sprite's cell, and the one-pixel border just outside it, is its colour.
        int x0 = static_cast<int>(std::lround(s->uv.u0 * img.width()));
        // v grows upwards but bitmap rows count downwards, so the top row comes from 1 - v1.
        int yTop = static_cast<int>(std::lround((1 - s->uv.v1) * img.height()));
        // Both loops run one pixel past each side, so the 5 x 50 picture is checked over 7 x 52
        // pixels. The repeated border keeps neighbouring colours out when the texture is filtered
        // at a sprite's edge.
        for (int y = yTop - 1; y <= yTop + h; ++y)
            for (int x = x0 - 1; x <= x0 + w; ++x)
                ASSERT_EQ(img.at(x, y), colour) << name << " " << x << "," << y;
    }
}

TEST(SpriteAtlas, TooMuchForTheLimitIsRefused) {
    std::vector<SpriteAtlas::Source> sources;
    sources.push_back({"big", Solid(100, 100, {})});
    // A picture 100 pixels wide cannot fit a limit of 64.
    EXPECT_FALSE(SpriteAtlas::Pack(std::move(sources), 64));
}

TEST(SpriteAtlas, ShippedIconsLoad) {
    SpriteAtlas& icons = SpriteAtlas::Icons();
    for (const char* name : {"gold", "coal", "metal", "soil", "shovel", "lamp", "dynamite", "panel", "button",
                             "joystick_ring", "joystick_knob"}) {
        const Sprite* s = icons.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GE(s->width, 32) << name;
    }
    EXPECT_EQ(icons.Find("panel")->border, 24);  // from borders.json
    EXPECT_EQ(icons.Find("gold")->border, 0);
}

}  // namespace
}  // namespace loam
