#pragma once
// How a surface is drawn. Materials are shared (std::shared_ptr) between renderers; a renderer's
// slot can be pointed at another material at any time. Colours are linear RGBA 0..1.
#include <array>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace loam {

enum class ShaderKind {
    Lit,      // sun, ambient darkened with depth, point lights, fog
    Unlit,    // colour × texture, fog only (markers, icons in the world)
    Terrain,  // four texture layers blended by the mesh's per-vertex texture weights
};

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // none: white
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    Color emission = Color::black();  // added after lighting; alpha unused
    bool doubleSided = false;
    bool castShadows = true;  // opaque materials only: transparent ones never cast

    // Terrain only: the four layer textures (same size) and the size of one texture repeat in
    // metres.
    std::array<std::shared_ptr<Texture>, 4> layers;
    float layerTileSize = 4.0f;

    static std::shared_ptr<Material> Make(Color color, ShaderKind shader = ShaderKind::Lit) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->shader = shader;
        return m;
    }
    bool transparent() const { return blend != BlendMode::Opaque; }
};

}  // namespace loam
