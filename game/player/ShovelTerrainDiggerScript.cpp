/*
 * Turns held or single dig requests into terrain edits, paced by one shared timestamp,
 * lastDigTime. Update counts how long the control is held and calls Dig for the repeats, while Dig
 * makes its own interval and battery tests, so it can also be called directly. A dig that hits
 * edits the terrain before effects, sound and swing, and takes the energy last.
 */
#include "game/player/ShovelTerrainDiggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/utils/PlayerNotices.h"

namespace loam::game {

void ShovelTerrainDiggerScript::OnStart() {
    if (!shovelRadiusManager) shovelRadiusManager = ShovelRadiusManager::Instance();
    if (!playerShovelBatteryScript) playerShovelBatteryScript = PlayerShovelBatteryScript::Instance();
    if (!diggingFacility) diggingFacility = gameObject().scene().FindFirst<terrain::VoxelTerrain>();
    if (!diggingFacility) {
        Log::Warning(
            "ShovelTerrainDiggerScript on '{0}' needs a terrain-digging facility in the scene; it is "
            "switched off",
            name());
        SetEnabled(false);
    }
}

void ShovelTerrainDiggerScript::Update() {
    if (shovelRadiusManager) size = shovelRadiusManager->ShovelRadius();

    if (isDigging) {
        inDiggingTime += Time::deltaTime();
        // Strictly later than the interval, so Dig's own test cannot refuse this call: with a last
        // dig at 10.0 and 0.5 between digs, a frame at exactly 10.5 still waits.
        if (inDiggingTime >= kHoldBeforeRepeat && isEndlessDiggingEnabled &&
            Time::time() > lastDigTime + timeBetweenDigs) {
            Dig();
            // Dig returns before stamping the time when the battery is empty; stamping here keeps
            // a held control from repeating the notice and sound every frame.
            lastDigTime = Time::time();
        }
    } else {
        inDiggingTime = 0;
    }

    if (!developmentKeys) return;
    if (Input::GetKeyDown(keyToPersistData)) {
        SaveTerrainData();
        Log::Info("Persisted all modified chunks");
        // Persisting wins when both keys go down in one frame.
        return;
    }
    if (Input::GetKeyDown(keyToDeleteData)) {
        DeleteTerrainData();
        Log::Info("Deleted all persisted data");
    }
}

void ShovelTerrainDiggerScript::Dig() {
    if (Time::time() < lastDigTime + timeBetweenDigs) return;
    if (!playerShovelBatteryScript || playerShovelBatteryScript->CurBatteryEnergy() <= 0) {
        PlayerNotices::Show(kEnergyRunOut, 6);
        if (audioSource && lowBatterySound) audioSource->PlayOneShot(lowBatterySound);
        return;
    }
    // Stamped before the ray is cast, so a miss also uses up the interval.
    lastDigTime = Time::time();
    if (!diggingFacility || !cam) return;

    const Vector2 aim = CameraRay::AimPixel(cam->pixelWidth(), cam->pixelHeight());
    const Ray ray = cam->ScreenPointToRay({aim.x, aim.y, 0});
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, maxDistanceToDig, layerMask)) {
        Log::Info("Surface is Digging");
        textureIndex = kShovelTextureIndex;
        if (editAsynchronously)
            diggingFacility->ModifyAsyncBuffered(hit.point, brush, action, textureIndex, opacity, size, 8,
                                                 false, false);
        else
            diggingFacility->Modify(hit.point, brush, action, textureIndex, opacity, size, 8, false, false);
        if (dirtPoofEffect) gameObject().scene().Spawn(dirtPoofEffect, hit.point, Quaternion::identity());
        if (audioSource && digSound) audioSource->PlayOneShot(digSound);
        if (shovelManager) shovelManager->DigEffect();
        // The battery was tested for null and for charge above, before anything was dug.
        playerShovelBatteryScript->MinusEnergy(1);
        ++digs_;
    }
    diggingFacility->PersistAll();
}

void ShovelTerrainDiggerScript::SaveTerrainData() {
    if (diggingFacility) diggingFacility->PersistAll();
}

void ShovelTerrainDiggerScript::DeleteTerrainData() {
    if (diggingFacility) diggingFacility->DeleteAllPersistedData();
}

}  // namespace loam::game
