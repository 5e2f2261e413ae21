#pragma once
// A small world for the treasure tests: flat voxel ground with its surface at kGround, the
// treasures' registry above the treasures, the bag, and a player object standing on the ground.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Outline.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/world/BuriedObjectsGrid.h"
#include "game/world/DiggableObject.h"
#include "game/world/HiddenTreasuresManager.h"
#include "game/world/TreasureIdentifier.h"
#include "game/world/TreasureInteractionObject.h"
#include "game/world/TreasureScript.h"
#include "tests/engine/terrain/TestGenerators.h"
#include "tests/game/player/PlayerTestScene.h"

namespace loam::game::testing {

constexpr float kGround = 12.3f;

struct TreasureWorld {
    terrain::VoxelTerrain* terrain = nullptr;
    HiddenTreasuresManager* hidden = nullptr;
    PlayerInventoryScript* bag = nullptr;
    GameObject* player = nullptr;

    // Builds the ground, the registry, the bag and the player (at `playerAt`); not yet begun.
    static TreasureWorld Build(Scene& scene, Vector3 playerAt = {8, kGround + 1, 8}) {
        TreasureWorld w;
        GameObject* ground = scene.CreateObject("Terrain");
        w.terrain = ground->AddComponent<terrain::VoxelTerrain>();
        w.terrain->generator = std::make_shared<terrain::testing::FlatGenerator>(kGround);
        w.terrain->worldChunks = {2, 2, 2};
        w.terrain->workerThreads = 0;
        w.hidden = scene.CreateObject("HiddenTreasures")->AddComponent<HiddenTreasuresManager>();
        w.player = scene.CreateObject("Player");
        w.player->transform().SetPosition(playerAt);
        w.bag = w.player->AddComponent<PlayerInventoryScript>();
        w.bag->treasuresConfig = SmallCatalogue();
        return w;
    }

    // A treasure of that type and id at `at`, under the registry.
    TreasureInteractionObject* Treasure(Scene& scene, const std::string& id, ItemType type,
                                        Vector3 at) const {
        GameObject* go = scene.CreateObject(id, &hidden->transform());
        go->transform().SetPosition(at);
        go->layer = LayerMask::kTreasure;
        go->AddComponent<TreasureIdentifier>()->uniqueID = id;
        auto* script = go->AddComponent<TreasureScript>();
        script->treasureType = type;
        script->treasuresConfig = SmallCatalogue();
        go->AddComponent<SphereCollider>()->SetRadius(0.15f);
        auto* trigger = go->AddComponent<SphereCollider>();
        trigger->SetRadius(0.6f);
        trigger->SetTrigger(true);
        trigger->SetEnabled(false);
        auto* dig = go->AddComponent<DiggableObject>();
        dig->terrain = terrain;
        dig->triggerCollider = trigger;
        auto* outline = go->AddComponent<Outline>();
        outline->SetEnabled(false);
        auto* interaction = go->AddComponent<TreasureInteractionObject>();
        interaction->outline = outline;
        interaction->diggableObjectManager = dig;
        return interaction;
    }

    // Digs a sphere of `radius` metres at `at` now.
    void Dig(Vector3 at, float radius = 2.5f) const {
        terrain->Modify(at, terrain::BrushType::Sphere, terrain::ActionType::Dig, 0, 1, radius);
    }
};

}  // namespace loam::game::testing
