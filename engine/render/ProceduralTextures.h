#pragma once
// Textures made in code at start: the four terrain layers (seamless, so they tile), a soft dot
// for particles. The same arguments always give the same pixels.
#include <array>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace loam {

class ProceduralTextures {
public:
    enum class Layer { Soil = 0, Gold = 1, Coal = 2, Metal = 3 };
    // `size` is rounded up to a power of two (at least 16).
    static Bitmap TerrainLayer(Layer layer, int size = 256, uint32_t seed = 1);
    // The four layers, made once and shared.
    static const std::array<std::shared_ptr<Texture>, 4>& TerrainLayers();
    // The terrain's material: the Terrain shader with the four layers, 4 m per repeat.
    static const std::shared_ptr<Material>& TerrainMaterial();
    // White with alpha falling smoothly from the centre to zero at the edge.
    static const std::shared_ptr<Texture>& SoftDot();
};

}  // namespace loam
