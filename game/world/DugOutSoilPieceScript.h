#pragma once
// A loose piece of dug-out soil: one unit of one soil kind, falling by physics from the bucket.
// It ends once, in one of two ways: caught by the ore processor (which calls DestroyObj), or
// touching the terrain, where it pours itself back as soil of its kind (one unit's volume, with
// its soil's texture), leaves a poured-soil marker and disappears. A piece resting on anything
// that is not terrain (the loader, a building) never pours; it logs "Object touched: " with that
// object's name at every check.
//
// Pieces come from a pool (the bucket's unloader): a piece that disappears is hidden, not
// destroyed, and the next Take gives it out again. Set a piece up (SetUpSoilPiece) while it is
// still hidden, then show it: showing it resets it and starts its ground check, whose first look
// is at once and then every 0.1 s.
//
// The pouring brush is sized so that one piece brings back about one voxel of the terrain (the
// unit the bucket counts): a small sphere at low opacity. Sound and dust are shared scene objects
// (one audio source, one dust emitter), since the piece itself is hidden at once.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/terrain/TerrainModification.h"
#include "game/configs/OreType.h"

namespace loam::terrain {
class VoxelTerrain;
}

namespace loam::game {

class DugOutSoilPieceScript : public Component {
    LOAM_COMPONENT(DugOutSoilPieceScript)
public:
    // One unit of soil back on the ground: one voxel (0.125 m³) of added volume on average over
    // ground at every depth of the voxel layers (80 pieces bring back 80 voxels in the soil-road
    // tests; the default size-4 brush would bring back hundreds each).
    static constexpr float kOneUnitBrushSize = 0.5f;
    static constexpr float kOneUnitOpacity = 0.04f;

    bool editAsynchronously = true;
    terrain::BrushType brush = terrain::BrushType::Sphere;
    terrain::ActionType action = terrain::ActionType::Add;
    int textureIndex = 0;  // 0..7; replaced by SetUpSoilPiece for every soil but None
    float size = kOneUnitBrushSize;
    float opacity = kOneUnitOpacity;
    Ref<terrain::VoxelTerrain> diggingFacility;  // found at creation
    Ref<Transform> terrain;                      // the terrain's object, found at creation
    LayerMask layerMask = LayerMask::FromLayer(LayerMask::kTerrain);
    float checkSphereRadius = 1;
    Ref<MeshRenderer> soilPieceMeshRenderer;
    // Piece material per OreType value (0 None ... 5 Gold); an index outside it keeps the material.
    std::vector<std::shared_ptr<Material>> SoilMaterials;
    Ref<ParticleSystem> poofEffect;  // shared dust emitter
    int poofParticles = 14;
    Ref<AudioSource> audioSource;  // shared
    std::shared_ptr<AudioClip> sandPouring;
    std::shared_ptr<AudioClip> stonesPouring;
    // The marker template, used when the scene has no marker registry to take one from.
    ObjectTemplate pouredPieceOfSoilObj;
    bool isSoilPartAlreadyUsed = false;

    OreType soilOreType() const { return soilOreType_; }
    bool isSoilPartActive() const { return isSoilPartActive_; }

    void SetUpSoilPiece(OreType oreType);
    // Gives up the unit and disappears (hidden: the pool uses it again).
    void DestroyObj();
    void ActivatePart(bool activate) { isSoilPartActive_ = activate; }
    void SaveTerrainData();
    void DeleteTerrainData();
    // Pours the piece back onto the terrain where it is (nothing unless it still carries its unit).
    void DiggerWork();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Task GroundCheck();
    bool IsTerrain(const GameObject& object) const;
    void ChoseCorrectSoilMat(OreType oreType);
    void SpawnMarker(Vector3 position);

    OreType soilOreType_ = OreType::None;
    bool isSoilPartActive_ = true;
    // The scene's texture index, which a None piece keeps (a pooled piece may have had another).
    std::optional<int> sceneTextureIndex_;
};

}  // namespace loam::game
