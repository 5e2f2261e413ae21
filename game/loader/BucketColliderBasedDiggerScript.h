#pragma once
// A second bucket digger, driven by contacts: when the bucket's collider starts touching an
// object tagged "Terrain" it digs (buffered) at every contact point, logging "Collision point:
// {0}, Normal: {1}", with texture index 1; nothing is persisted there. DiggerWork digs once at its
// own position and persists. The loader in the main scene digs with BucketTerrainDiggerScript;
// this one is available to scenes that want contact digging.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/terrain/TerrainModification.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class BucketColliderBasedDiggerScript : public Component {
    LOAM_COMPONENT(BucketColliderBasedDiggerScript)
public:
    bool editAsynchronously = true;
    terrain::BrushType brush = terrain::BrushType::Sphere;
    terrain::ActionType action = terrain::ActionType::Dig;
    int textureIndex = 1;
    float size = 4;
    float opacity = 0.5f;
    Ref<terrain::VoxelTerrain> diggingFacility;  // found at scene start

    void DiggerWork();
    void SaveTerrainData();
    void DeleteTerrainData();

protected:
    void OnStart() override;
    void OnContactBegin(const Contact& contact) override;

private:
    terrain::TerrainModification At(Vector3 position) const;
};

}  // namespace loam::game
