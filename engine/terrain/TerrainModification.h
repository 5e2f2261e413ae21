#pragma once
// One call to the terrain: where, with which brush, doing what.
#include "engine/core/Vector.h"

namespace loam::terrain {

// Shape of a modification. `size` is the sphere's radius, the cube's half edge and the
// stalagmite's base radius, in metres.
enum class BrushType { Sphere, Cube, Stalagmite };

// What a modification does inside its brush.
//  Dig     removes ground; paints the surface it exposes with the texture index.
//  Add     brings ground made of the texture index.
//  Paint   changes only the texture index of the ground inside the brush.
//  Reset   puts the generated ground back.
//  Smooth  blurs the surface.
enum class ActionType { Dig, Add, Paint, Reset, Smooth };

struct TerrainModification {
    Vector3 position;  // brush centre (stalagmite: centre of its base), world coordinates
    BrushType brush = BrushType::Sphere;
    ActionType action = ActionType::Dig;
    int textureIndex = 0;  // 0 soil, 1 gold, 2 coal, 3 metal; clamped to 0..3
    // Strength of one modification, 0..1. At 0.5 a dig or add shapes exactly the brush; 1 reaches
    // one voxel further and twice as deep into the field; two modifications of 0.5 equal one of 1.
    float opacity = 0.5f;
    float size = 4.0f;
    float stalagmiteHeight = 8.0f;      // metres from base to tip
    bool stalagmiteUpsideDown = false;  // tip pointing down (a stalactite hanging from `position`)
    // When true, the opacity is a target instead of a strength: each voxel moves to the value
    // that a modification of that opacity gives fresh ground, and never past it, so repeating
    // the modification changes nothing more.
    bool opacityIsTarget = false;
};

}  // namespace loam::terrain
