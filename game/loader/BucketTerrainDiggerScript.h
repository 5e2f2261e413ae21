#pragma once
// The wheel loader's bucket digging the terrain. Every 0.1 s it looks for terrain in a box at the
// bucket; when there is some and the bucket is not full it notes that the bucket is in the ground
// (isTerrainInBucketZone, which holds the unloading back), and if the vehicle is moving forward it
// digs once at the bucket: the soil is the ore area's at the bucket (Sand outside every area), the
// terrain is painted with that soil's texture, and the facility is asked to persist. How much was
// removed is counted by the terrain's volume hook (TerrainVolumeManager), which the bucket fill
// drains; each dig also marks its chunks as the bucket's, so only volume from there fills it.
//
// A full bucket neither digs nor changes isTerrainInBucketZone. Boxes: the terrain box is centred
// at the bucket position + `positionOfBoxChecker` (world axes) with half extents
// `sizeOfBoxChecker`, the ore box at the bucket position + the centre of
// `customOreAreCheckerCollider` with half its size; both turn with the bucket. The terrain check
// ignores triggers (ore areas are triggers), the ore lookup sees them.
//
// Tuning (set by the loader's builder; see docs): a dig every check is small enough that one
// chunk's rebuild stays under the volume hook's limit of 10 voxels, and driving into soil fills
// the bucket steadily.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/terrain/TerrainModification.h"
#include "game/configs/OreType.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class BucketTerrainDiggerScript : public Component {
    LOAM_COMPONENT(BucketTerrainDiggerScript)
public:
    // The vehicle as the bucket sees it: whether it is moving forward now (asked at every check).
    // Empty: the vehicle never moves forward.
    using VehicleForwardQuery = std::function<bool()>;

    static constexpr float kCheckInterval = 0.1f;  // seconds

    bool editAsynchronously = true;
    terrain::BrushType brush = terrain::BrushType::Sphere;
    terrain::ActionType action = terrain::ActionType::Dig;
    int textureIndex = 0;
    float size = 4;
    float opacity = 0.5f;
    VehicleForwardQuery vehicleController;
    Vector3 sizeOfBoxChecker{0.5f, 0.5f, 0.5f};  // half extents
    Vector3 positionOfBoxChecker;                // world axes
    Ref<terrain::VoxelTerrain> diggingFacility;  // found at scene start
    LayerMask layerMask = LayerMask::FromLayer(LayerMask::kTerrain);
    Ref<BoxCollider> customOreAreCheckerCollider;
    std::vector<Collider*> hitColliders;  // of the last check; valid until the end of its frame

    bool isTerrainInBucketZone() const { return isTerrainInBucketZone_; }
    OreType lastDugOre() const { return lastDugOre_; }
    // Digs made since scene start.
    int digs() const { return digs_; }

    void DiggerWork();
    OreType CheckCollidersWithBoxCollider();
    static int GetTextureIndexRelatedToOre(OreType oreType);
    void SaveTerrainData();
    void DeleteTerrainData();

    // One terrain check (the timed task runs it every kCheckInterval).
    void CheckTerrain();

protected:
    void OnStart() override;

private:
    Task TerrainCheck();

    bool isTerrainInBucketZone_ = false;
    OreType lastDugOre_ = OreType::None;
    int digs_ = 0;
};

}  // namespace loam::game
