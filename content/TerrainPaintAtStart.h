#pragma once
// Paints patches of a terrain's surface with its texture layers when the scene starts (OnStart):
// each patch is a Paint modification of a sphere, so the ground inside it takes the layer (1 gold,
// 2 coal, 3 metal) and keeps its shape. The sandbox uses it to show all four layers at the surface.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/terrain/VoxelTerrain.h"

namespace loam::content {

class TerrainPaintAtStart : public Component {
    LOAM_COMPONENT(TerrainPaintAtStart)
public:
    struct Patch {
        Vector3 centre;  // world position, on the surface
        float radius;    // metres
        int texture;     // 0..3
    };
    Ref<terrain::VoxelTerrain> terrain;
    std::vector<Patch> patches;

    void OnStart() override {
        if (!terrain) return;
        for (const Patch& p : patches)
            terrain->Modify(p.centre, terrain::BrushType::Sphere, terrain::ActionType::Paint, p.texture, 0.5f,
                            p.radius);
    }
};

}  // namespace loam::content
