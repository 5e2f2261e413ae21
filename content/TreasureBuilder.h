#pragma once
// The world's buried treasures: where each one lies (a fixed plan computed from the generated
// ground, the same in every run and on every device) and the objects themselves, under the
// HiddenTreasuresManager's object.
//
// The plan: a handful of cheap finds just under the surface around home (the first one marked, so
// that the first find comes within a minute of digging), every common kind again a little further
// out, worthier kinds deeper under home, a spread of finds across the world, and the rarest kinds
// (and the gate key) in the walls of the cave tunnels. Every kind of the catalogue that is found in
// the ground appears at least once.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelTerrain.h"
#include "game/configs/ItemType.h"
#include "game/world/HiddenTreasuresManager.h"

namespace loam::content {

struct TreasurePlacement {
    std::string id;  // stable across runs: the key of the collected record
    game::ItemType type = game::ItemType::None;
    Vector3 position;  // world metres
};

struct TreasureWorld {
    game::HiddenTreasuresManager* registry = nullptr;
    std::vector<TreasurePlacement> plan;
    GameObject* firstTreasure = nullptr;  // the marked one
    GameObject* marker = nullptr;
};

// The plan for a world made by `generator` with its origin at `origin`.
std::vector<TreasurePlacement> PlanTreasures(const terrain::DefaultTerrainGenerator& generator,
                                             Vector3 origin);

// Builds the registry, every planned treasure under it and the first find's marker (before the
// scene begins). `player`: whose distance decides which treasures are tested (the player's body,
// or the camera while there is none).
TreasureWorld BuildTreasures(Scene& scene, terrain::VoxelTerrain& terrain,
                             const terrain::DefaultTerrainGenerator& generator, Transform* player);

// Builds one treasure object of that type and id at `position`, under `parent`.
GameObject* BuildTreasure(Scene& scene, const TreasurePlacement& placement, terrain::VoxelTerrain* terrain,
                          Transform* parent);

}  // namespace loam::content
