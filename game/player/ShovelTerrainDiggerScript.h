#pragma once
// The hand shovel's digging. Each frame: the brush size follows the shovel radius; while the dig
// control is held (StartDigging .. StopDigging) for 0.3 s or more with endless digging enabled, one
// dig attempt comes every interval longer than timeBetweenDigs (seconds of game time).
//
// Dig(): refused within timeBetweenDigs of the last attempt; with an empty battery it shows the
// "energy has run out" notification (6 s), plays the low-battery sound and changes nothing else.
// Otherwise the camera's ray through the aim pixel (integer halves of the screen) up to
// maxDistanceToDig on layerMask: a hit digs there (kShovelTextureIndex; buffered when
// editAsynchronously), spawns the dust puff, plays the dig sound, starts the swing and costs one unit
// of energy. Hit or miss, the facility persists its modified chunks (asked while a buffered dig is
// queued, the facility writes it at the terrain phase that applies it, so the last dig before the
// game closes is kept too).
//
// Development keys (P persists, K deletes every saved chunk) act only when developmentKeys is set,
// which it is by default only in development builds.
// At scene start the terrain facility is found in the scene (without one the component disables
// itself with a warning), and the battery and the radius manager are their single instances
// unless set.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/LayerMask.h"
#include "engine/terrain/TerrainModification.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelControllerScript.h"
#include "game/player/ShovelRadiusManager.h"

namespace loam::game {

#ifdef LOAM_DEVELOPMENT_BUILD
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

class ShovelTerrainDiggerScript : public Component {
    LOAM_COMPONENT(ShovelTerrainDiggerScript)
public:
    bool editAsynchronously = true;
    terrain::BrushType brush = terrain::BrushType::Sphere;
    terrain::ActionType action = terrain::ActionType::Dig;
    // The terrain texture index of every shovel dig, whatever lies at the dig point: the soil layer,
    // with which the facility leaves the cut ground its own layers (an ore index such as 1, gold
    // in this terrain, would paint every shovel crater as that ore).
    static constexpr int kShovelTextureIndex = 0;
    int textureIndex = kShovelTextureIndex;
    float size = 4;  // brush size, metres; follows the shovel radius every frame
    float opacity = 0.5f;
    bool isEndlessDiggingEnabled = true;
    LayerMask layerMask = LayerMask::FromLayer(LayerMask::kTerrain);
    Ref<Camera> cam;
    ObjectTemplate dirtPoofEffect;
    Ref<ShovelRadiusManager> shovelRadiusManager;
    Ref<ShovelControllerScript> shovelManager;
    Ref<PlayerShovelBatteryScript> playerShovelBatteryScript;
    KeyCode keyToPersistData = KeyCode::P;
    KeyCode keyToDeleteData = KeyCode::K;
    Ref<terrain::VoxelTerrain> diggingFacility;  // found at scene start
    bool isDigging = false;
    float inDiggingTime = 0;  // seconds the dig control has been held
    float timeBetweenDigs = 0.5f;
    float maxDistanceToDig = 10;
    double lastDigTime = 0;  // game time of the last dig attempt
    static constexpr const char* kEnergyRunOut =
        "Your energy has run out. Replenish your energy \nthrough the \"Upgrades\" on the workbench in the "
        "house.";
    // Seconds the control must be held before digs repeat by themselves.
    static constexpr float kHoldBeforeRepeat = 0.3f;

    bool developmentKeys = kDevelopmentBuild;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> digSound;
    std::shared_ptr<AudioClip> lowBatterySound;

    void Dig();
    void StartDigging() { isDigging = true; }
    void StopDigging() { isDigging = false; }
    void SaveTerrainData();
    void DeleteTerrainData();

    // Digs that reached the ground.
    int digs() const { return digs_; }

    void OnStart() override;
    void Update() override;

private:
    int digs_ = 0;
};

}  // namespace loam::game
