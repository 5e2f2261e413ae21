/*
 * Turns a falling soil piece back into ground where it meets the terrain. SetUpSoilPiece fixes its
 * kind, texture and material; enabling it resets its flags and starts GroundCheck, which polls for
 * contact and hands over to DiggerWork. That edits the terrain, leaves a marker and ends in
 * DestroyObj, which hides the piece for reuse. isSoilPartActive_ stands for the unit still being
 * carried: DestroyObj clears it, so a spent piece cannot pour.
 */
#include "game/world/DugOutSoilPieceScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Tags.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/configs/OreTextureTables.h"
#include "game/world/EffectBurst.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"
#include "game/world/PouredPieceOfSoilScript.h"

namespace loam::game {

void DugOutSoilPieceScript::OnCreate() {
    Scene& scene = gameObject().scene();
    if (!diggingFacility) diggingFacility = scene.FindFirst<terrain::VoxelTerrain>();
    if (!terrain && diggingFacility) terrain = &diggingFacility->transform();
}

void DugOutSoilPieceScript::OnEnable() {
    // Shown (first time or again from the pool): a fresh piece with its unit.
    isSoilPartActive_ = true;
    isSoilPartAlreadyUsed = false;
    // Started after both resets, because the check reads these flags and a reused piece still has
    // them as its last use left them.
    StartTask(GroundCheck());
}

void DugOutSoilPieceScript::SetUpSoilPiece(OreType oreType) {
    soilOreType_ = oreType;
    // Stored on the first set-up only. With a scene index of 3, a piece set up as Gold and later
    // as None still passes 3 as its scene index, not the one chosen for Gold.
    if (!sceneTextureIndex_) sceneTextureIndex_ = textureIndex;
    textureIndex = OreTextureTables::SoilPieceTextureIndex(oreType, *sceneTextureIndex_);
    ChoseCorrectSoilMat(oreType);
}

void DugOutSoilPieceScript::ChoseCorrectSoilMat(OreType oreType) {
    MeshRenderer* renderer = soilPieceMeshRenderer.Get();
    const auto index = static_cast<size_t>(oreType);
    // A null entry, like an index out of range, leaves the present material in place.
    if (!renderer || index >= SoilMaterials.size() || !SoilMaterials[index]) return;
    // Works on a copy of the list and replaces slot 0 only, so further slots keep their materials.
    auto materials = renderer->materials;
    if (materials.empty()) materials.resize(1);
    materials[0] = SoilMaterials[index];
    renderer->materials = std::move(materials);
}

// Accepts the terrain tag, or the terrain's object itself and anything below it in the hierarchy,
// found by walking up the parents. Without a terrain reference the tag alone decides.
bool DugOutSoilPieceScript::IsTerrain(const GameObject& object) const {
    if (object.CompareTag(Tags::kTerrain)) return true;
    const Transform* t = terrain.Get();
    for (const Transform* p = &object.transform(); t && p; p = p->parent())
        if (p == t) return true;
    return false;
}

Task DugOutSoilPieceScript::GroundCheck() {
    for (;;) {
        // An inactive piece skips the look but keeps looping, so ActivatePart(true) lets the
        // checks resume.
        if (isSoilPartActive_) {
            for (Collider* c : Physics::OverlapSphere(transform().position(), checkSphereRadius, layerMask,
                                                      QueryTriggers::Ignore)) {
                // The sphere is centred on the piece, so its own collider can be among the hits.
                if (&c->gameObject() == &gameObject()) continue;
                if (!isSoilPartAlreadyUsed && IsTerrain(c->gameObject())) {
                    DiggerWork();
                    isSoilPartAlreadyUsed = true;
                    Log::Info("Soil Piece Touched The Ground");
                    // The piece is spent and hidden by now; its next showing starts a new check.
                    co_return;
                }
                Log::Info("Object touched: {0}", c->gameObject().name);
            }
        }
        co_await Wait(0.1);
    }
}

void DugOutSoilPieceScript::DiggerWork() {
    if (!isSoilPartActive_) return;
    const Vector3 p = transform().position();
    if (terrain::VoxelTerrain* facility = diggingFacility.Get()) {
        terrain::TerrainModification m;
        m.position = p;
        m.brush = brush;
        m.action = action;
        m.textureIndex = textureIndex;
        m.opacity = opacity;
        m.size = size;
        if (editAsynchronously)
            facility->ModifyAsyncBuffered(m);
        else
            facility->Modify(m);
        facility->PersistAll();
    }
    // Reached without a terrain facility too: the piece still leaves its marker and is used up.
    SpawnMarker(p);
    DestroyObj();
}

void DugOutSoilPieceScript::SpawnMarker(Vector3 position) {
    GameObject* marker = nullptr;
    if (auto* registry = PlacedPouredPiecesOfSoilManager::Existing())
        marker = registry->TakeMarker(position, Quaternion::identity());
    // The template steps in both when there is no registry and when the registry hands out no
    // marker.
    if (!marker && pouredPieceOfSoilObj) {
        marker = gameObject().scene().Spawn(pouredPieceOfSoilObj, position, Quaternion::identity());
    }
    if (!marker) return;
    marker->SetActive(true);
    if (auto* script = marker->GetComponent<PouredPieceOfSoilScript>()) script->SetUpPieceObj(soilOreType_);
}

void DugOutSoilPieceScript::DestroyObj() {
    // Coal, Metal and Gold pour with the stones clip, every other kind with the sand clip.
    const bool stones =
        soilOreType_ == OreType::Coal || soilOreType_ == OreType::Metal || soilOreType_ == OreType::Gold;
    if (AudioSource* source = audioSource.Get()) {
        if (auto clip = stones ? stonesPouring : sandPouring) source->PlayOneShot(clip);
    }
    isSoilPartActive_ = false;
    BurstAt(poofEffect, transform().position(), poofParticles);
    // The body is reused with the piece; without this it could carry its old fall and spin into
    // the next use.
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    gameObject().SetActive(false);
}

void DugOutSoilPieceScript::SaveTerrainData() {
    if (auto* f = diggingFacility.Get()) f->PersistAll();
}

void DugOutSoilPieceScript::DeleteTerrainData() {
    if (auto* f = diggingFacility.Get()) f->DeleteAllPersistedData();
}

}  // namespace loam::game
