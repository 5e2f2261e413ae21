/*
 * Computes terrain textures and a particle dot from hashed noise. Fbm sums octaves of Noise, which
 * blends Lattice values made by Hash; LayerColor turns several such fields into one pixel's
 * colour, and TerrainLayer fills a bitmap with them. Each noise field repeats over the unit
 * square, which is what makes the layers tile. The shared textures and the material are built on
 * first use and then kept in function statics.
 */
#include "engine/render/ProceduralTextures.h"

#include <cmath>

namespace loam {
namespace {

// Unsigned arithmetic wraps on overflow, so the mix is well defined and gives the same bits on
// each platform.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int period, uint32_t seed) {
    // Adding the period before the second remainder brings negative cells into range: x = -1 with
    // period 4 gives -1, then 3.
    uint32_t px = static_cast<uint32_t>(((x % period) + period) % period);
    uint32_t py = static_cast<uint32_t>(((y % period) + period) % period);
    // The low 24 bits fit a float exactly, so the result covers 0 to 1 with both ends included.
    return (Hash(px, py, seed) & 0xFFFFFF) / 16777215.0f;
}

// Value noise that repeats every `period` cells.
float Noise(float x, float y, int period, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    // This easing has zero slope at 0 and 1, so no creases show along the cell borders.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(ix, iy, period, seed), b = Lattice(ix + 1, iy, period, seed);
    float c = Lattice(ix, iy + 1, period, seed), d = Lattice(ix + 1, iy + 1, period, seed);
    return Mathf::LerpUnclamped(Mathf::LerpUnclamped(a, b, fx), Mathf::LerpUnclamped(c, d, fx), fy);
}

// Fractal noise over the unit square (u, v in 0..1), seamless, about 0..1.
float Fbm(float u, float v, int baseCells, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // The cell count doubles per octave and is also passed as the period, so each octave still
        // closes at u = 1. The seed shift keeps the octaves from repeating one pattern.
        sum += Noise(u * cells, v * cells, cells, seed + o * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed weights restores the range: two octaves weigh 0.5 + 0.25 = 0.75.
    return sum / norm;
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

Color LayerColor(ProceduralTextures::Layer layer, float u, float v, uint32_t seed) {
    using L = ProceduralTextures::Layer;
    float n = Fbm(u, v, 4, 5, seed);
    float grain = Fbm(u, v, 64, 2, seed + 7);
    switch (layer) {
        case L::Soil: {
            Color dark{0.30f, 0.20f, 0.12f}, light{0.50f, 0.36f, 0.23f};
            Color c = Mix(dark, light, n * 0.85f + grain * 0.2f);
            // Small stones: a few slightly lighter, greyer spots.
            float p = Fbm(u, v, 16, 2, seed + 31);
            // Stones fade in above the threshold instead of starting with a hard edge: p = 0.8
            // gives 0.1 * 6 * 0.6 = 0.36 of the stone colour.
            if (p > 0.7f) c = Mix(c, Color{0.52f, 0.46f, 0.38f}, Mathf::Clamp01((p - 0.7f) * 6) * 0.6f);
            return c;
        }
        case L::Gold: {
            // Brown rock with thin veins and flecks of gold.
            Color rock = Mix(Color{0.34f, 0.27f, 0.19f}, Color{0.48f, 0.39f, 0.27f}, n + grain * 0.2f);
            // Peaks where the noise crosses 0.5, which happens along thin winding lines. Noise of
            // 0.48 gives 0.96, and the next lines turn that into 0.6 * 0.9 = 0.54 of gold.
            float vein = 1 - std::fabs(Fbm(u, v, 6, 4, seed + 13) * 2 - 1);
            float fleck = Fbm(u, v, 40, 2, seed + 17);
            float g = Mathf::Clamp01((vein - 0.9f) * 10) * 0.9f + Mathf::Clamp01((fleck - 0.74f) * 6);
            return Mix(rock, Mix(Color{0.85f, 0.62f, 0.16f}, Color{1.0f, 0.84f, 0.38f}, grain),
                       Mathf::Clamp01(g));
        }
        case L::Coal: {
            Color c = Mix(Color{0.05f, 0.05f, 0.06f}, Color{0.15f, 0.145f, 0.15f}, n * 0.8f + grain * 0.3f);
            float shine = Fbm(u, v, 30, 2, seed + 23);
            if (shine > 0.66f) c = Mix(c, Color{0.42f, 0.42f, 0.46f}, Mathf::Clamp01((shine - 0.66f) * 8));
            return c;
        }
        case L::Metal: {
            Color c = Mix(Color{0.35f, 0.36f, 0.38f}, Color{0.55f, 0.56f, 0.58f}, n + grain * 0.2f);
            float rust = Fbm(u, v, 10, 3, seed + 41);
            c = Mix(c, Color{0.55f, 0.3f, 0.16f}, Mathf::Clamp01((rust - 0.55f) * 4) * 0.8f);
            float spark = Fbm(u, v, 48, 1, seed + 43);
            if (spark > 0.8f) c = Mix(c, Color{0.85f, 0.87f, 0.9f}, Mathf::Clamp01((spark - 0.8f) * 10));
            return c;
        }
    }
    // Reached only by a value outside the four enumerators.
    return Color::gray();
}

}  // namespace

Bitmap ProceduralTextures::TerrainLayer(Layer layer, int size, uint32_t seed) {
    // Doubling from 16 gives the power of two: a size of 300 becomes 512.
    int s = 16;
    while (s < size)
        s *= 2;
    Bitmap img(s, s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // Dividing by s keeps u and v below 1, so the last column is followed by the first of
            // the next tile without a doubled one.
            Color c = LayerColor(layer, static_cast<float>(x) / s, static_cast<float>(y) / s, seed);
            c.a = 1;
            img.at(x, y) = Rgba8::From(c);
        }
    return img;
}

const std::array<std::shared_ptr<Texture>, 4>& ProceduralTextures::TerrainLayers() {
    static const std::array<std::shared_ptr<Texture>, 4> layers = [] {
        std::array<std::shared_ptr<Texture>, 4> a;
        const char* names[4] = {"soil", "gold", "coal", "metal"};
        for (int i = 0; i < 4; ++i) {
            // The index is cast straight to Layer, so the names above must stay in the enum's
            // order.
            a[i] = Texture::Make(TerrainLayer(static_cast<Layer>(i)));
            a[i]->name = names[i];
        }
        return a;
    }();
    return layers;
}

const std::shared_ptr<Material>& ProceduralTextures::TerrainMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Make(Color::white(), ShaderKind::Terrain);
        m->name = "terrain";
        m->layers = TerrainLayers();
        m->layerTileSize = 4;
        return m;
    }();
    return material;
}

const std::shared_ptr<Texture>& ProceduralTextures::SoftDot() {
    static const std::shared_ptr<Texture> dot = [] {
        const int s = 64;
        Bitmap img(s, s);
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                // Samples at pixel centres, so the dot is symmetric in an even-sized bitmap.
                float dx = (x + 0.5f) / s * 2 - 1, dy = (y + 0.5f) / s * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1 - r);
                // Smoothstep of the falloff: halfway out a = 0.5 gives 0.5 * 255, stored as 127.
                // The corners, where r exceeds 1, were clamped to zero.
                img.at(x, y) = {255, 255, 255, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255)};
            }
        auto t = Texture::Make(std::move(img), TextureFilter::Linear, TextureWrap::Clamp);
        t->name = "soft dot";
        return t;
    }();
    return dot;
}

}  // namespace loam
