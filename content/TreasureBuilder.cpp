/*
 * Computes where every treasure lies and builds the objects there. PlanTreasures turns the
 * generator's surface and tunnels into a list of placements, drawing from one seeded sequence, so
 * the order of its steps is part of the result. BuildTreasures runs the plan once, builds an
 * object for each entry under the registry, hooks the dig-out sound to each and sets a marker over
 * the first. The planner works in the terrain's local metres, and the terrain's origin is added as
 * an entry is stored.
 */
#include "content/TreasureBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/TreasureModels.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/terrain/VoxelConstants.h"
#include "game/configs/EnumTraits.h"
#include "game/world/BuriedObjectsGrid.h"
#include "game/world/DiggableObject.h"
#include "game/world/FirstTreasureDigOutMarkerScript.h"
#include "game/world/TreasureIdentifier.h"
#include "game/world/TreasureInteractionObject.h"
#include "game/world/TreasureScript.h"

namespace loam::content {

using game::ItemType;
using terrain::DefaultTerrainGenerator;

namespace {

// A small deterministic sequence (the plan must not depend on the library's distributions).
class PlanRandom {
public:
    // The + 1 keeps seed 0 from giving a zero state, from which the shifts and xors below would
    // yield nothing but zeros.
    explicit PlanRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    float Next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 24 bits fit a float exactly, so the largest result is still below 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint64_t state_;
};

// By worth: cheap finds near the surface, worthier ones deeper, the rarest in the caves.
const ItemType kCommon[] = {
    ItemType::Coal,         ItemType::Cuprum,    ItemType::Stone,       ItemType::Saltpeter, ItemType::Glass,
    ItemType::Wire,         ItemType::WoodPiece, ItemType::Metal,       ItemType::SmallBone, ItemType::Bones,
    ItemType::ArmBone,      ItemType::OldBasket, ItemType::LegBone,     ItemType::Busket,    ItemType::Hand,
    ItemType::BambooBasket, ItemType::Silver,    ItemType::SmallRibcage};
const ItemType kWorthy[] = {
    ItemType::Pouch,     ItemType::Plate,    ItemType::OldBag,     ItemType::Spine,        ItemType::OldPlate,
    ItemType::Gold,      ItemType::Skull,    ItemType::BambooVase, ItemType::LargeRibcage, ItemType::Vase,
    ItemType::GoatSkull, ItemType::LongVase, ItemType::Anvil};
// Order matters: the caves take these from the front, and what is left goes under the fields.
const ItemType kRare[] = {ItemType::Heater,    ItemType::StrangeVase, ItemType::Necklace,
                          ItemType::EgyptVase, ItemType::Grail,       ItemType::ChestTreasure};
// The first finds, right around home: cheap, quick to recognise.
const ItemType kFirstFinds[] = {ItemType::Cuprum, ItemType::Coal,      ItemType::Bones,
                                ItemType::Stone,  ItemType::Saltpeter, ItemType::WoodPiece};

// Projects p onto the line and clamps to the ends, so past an end the distance is to that end. A
// segment of no length counts as the point a.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude();
}

// Metres of solid ground between the point and the nearest tunnel (negative: inside one).
float TunnelClearance(const DefaultTerrainGenerator& g, Vector3 local) {
    // Without tunnels this large value is returned, and the clearance checks pass.
    float clearance = 1e9f;
    for (const auto& c : g.Tunnels())
        clearance = std::min(clearance, SegmentDistance(local, c.a, c.b) - c.radius);
    return clearance;
}

// In the returned vector y holds the world's z. A negative coordinate in the settings means no
// centre was given, and the middle of the world is used.
Vector2 HomeCentre(const DefaultTerrainGenerator& g) {
    const auto& s = g.Settings();
    if (s.homeCentre.x >= 0 && s.homeCentre.y >= 0) return s.homeCentre;
    return {s.worldChunks.x * terrain::kChunkWorldSize / 2, s.worldChunks.z * terrain::kChunkWorldSize / 2};
}

// Collects the plan. Positions are local to the terrain until Add shifts them by `origin`.
struct Planner {
    const DefaultTerrainGenerator& g;
    Vector3 origin;
    std::vector<TreasurePlacement> plan;

    // Places `type` `depth` metres under the surface at local (x, z) when the spot is solid ground
    // away from the tunnels and the world's edges. True when placed.
    bool Buried(ItemType type, float x, float z, float depth, const char* area) {
        const float size = g.Settings().worldChunks.x * terrain::kChunkWorldSize;
        if (x < 3 || z < 3 || x > size - 3 || z > g.Settings().worldChunks.z * terrain::kChunkWorldSize - 3)
            return false;
        const Vector3 local{x, g.SurfaceHeight(x, z) - depth, z};
        // Keeps 3 m above the bottom of the world and 0.8 m of solid ground between the centre and
        // a tunnel, so that a find does not hang in the open.
        if (local.y < 3 || TunnelClearance(g, local) < 0.8f) return false;
        return Add(type, local, area);
    }
    // Stores without any check; callers test the spot first. The running index makes each id
    // unique, but it also means that adding, removing or reordering earlier placements renames the
    // later ones, and collected records are keyed by these ids.
    bool Add(ItemType type, Vector3 local, const char* area) {
        const std::string id = std::string(area) + "-" + std::string(game::EnumNameOrNumber(type)) + "-" +
                               std::to_string(plan.size());
        plan.push_back({id, type, origin + local});
        return true;
    }
};

}  // namespace

std::vector<TreasurePlacement> PlanTreasures(const DefaultTerrainGenerator& g, Vector3 origin) {
    Planner p{g, origin, {}};
    // Seeded from the terrain's own seed, so the same settings give the same plan. Each retry
    // below takes three draws (radius, angle, depth); an extra draw anywhere changes all that
    // follows.
    PlanRandom rng(g.Settings().seed ^ 0x7EA5u);
    const Vector2 home = HomeCentre(g);
    const auto around = [&](float radius, float& x, float& z) {
        const float a = rng.Range(0, 6.2832f);
        x = home.x + radius * std::cos(a);
        z = home.y + radius * std::sin(a);
    };

    // First finds: 2.5 to 6 m from the centre, 0.7 to 1.1 m down (one shovel dig uncovers them).
    for (size_t i = 0; i < std::size(kFirstFinds); ++i) {
        // Six finds 60 degrees apart, starting at -90, on a widening spiral: i = 0 lies 2.5 m out
        // and 0.7 m down, i = 5 lies 6 m out and 1.1 m down. No random draws and no retries: a
        // rejected spot is skipped.
        const float a = static_cast<float>(i) / std::size(kFirstFinds) * 6.2832f - 1.5708f;
        const float r = 2.5f + 0.7f * static_cast<float>(i);
        p.Buried(kFirstFinds[i], home.x + r * std::cos(a), home.y + r * std::sin(a), 0.7f + 0.08f * i,
                 "home");
    }
    // Every common kind again, 6 to 16 m out, a little deeper.
    for (ItemType type : kCommon)
        for (int tries = 0; tries < 20; ++tries) {
            float x, z;
            around(rng.Range(6, 16), x, z);
            // A rejected spot is drawn afresh, up to 20 times; after that the kind is left out of
            // this ring.
            if (p.Buried(type, x, z, rng.Range(0.8f, 1.6f), "home")) break;
        }
    // Worthier kinds under home, 3 to 6 m down.
    for (ItemType type : kWorthy)
        for (int tries = 0; tries < 20; ++tries) {
            float x, z;
            around(rng.Range(3, 17), x, z);
            if (p.Buried(type, x, z, rng.Range(3, 6), "deep")) break;
        }
    // A spread across the world, near the surface: common and worthy kinds.
    const float size = g.Settings().worldChunks.x * terrain::kChunkWorldSize;
    for (int i = 0; i < 40; ++i) {
        // Every third find is worthy: i = 2, 5, ... 38 picks kWorthy[0] to kWorthy[12], each of
        // the 13 kinds once. The others index kCommon by i, wrapping after 18.
        const ItemType type =
            i % 3 == 2 ? kWorthy[(i / 3) % std::size(kWorthy)] : kCommon[i % std::size(kCommon)];
        for (int tries = 0; tries < 20; ++tries) {
            float x, z;
            around(rng.Range(20, size * 0.45f), x, z);
            if (p.Buried(type, x, z, rng.Range(1.0f, 2.5f), "field")) break;
        }
    }
    // The caves: in the tunnel walls, a little above the floor, the rare kinds first.
    size_t rare = 0, worthy = 0;
    int segment = 0;
    for (const auto& c : g.Tunnels()) {
        // Uses every second segment, to space the finds out. The counter has already moved on
        // below, so segments 0, 2 and 4 see 1, 3 and 5, and halving that gives 0, 1 and 2: the
        // side flips from one find to the next.
        if (segment++ % 2 != 0) continue;
        const Vector3 axis = c.b - c.a;
        Vector3 side = Vector3::Cross(axis, Vector3::up());
        // A vertical tunnel has no sideways direction to take from the cross product with up.
        if (side.sqrMagnitude() < 1e-6f) continue;
        side = side.normalized() * ((segment / 2) % 2 == 0 ? 1.0f : -1.0f);
        const Vector3 mid = (c.a + c.b) * 0.5f;
        // The centre sits 0.7 m beyond the wall and below the axis. In a level tunnel of radius 2
        // that is about 0.8 m clear of it, so the 0.5 m check mainly turns down spots that come
        // close to another tunnel.
        const Vector3 local = mid + side * (c.radius + 0.7f) - Vector3{0, c.radius * 0.4f, 0};
        if (TunnelClearance(g, local) < 0.5f || local.y > g.SurfaceHeight(local.x, local.z) - 1.5f ||
            local.y < 3)
            continue;
        // Chosen after the checks, so a skipped segment does not use up a rare kind. When the rare
        // ones run out, the worthy ones take turns.
        const ItemType type =
            rare < std::size(kRare) ? kRare[rare++] : kWorthy[worthy++ % std::size(kWorthy)];
        p.Add(type, local, "cave");
    }
    // Any rare kind the caves had no room for: deep under the fields.
    while (rare < std::size(kRare)) {
        float x, z;
        around(rng.Range(25, size * 0.4f), x, z);
        // The index moves on when a kind is placed, so a rejected spot is tried again with new
        // draws for the same kind.
        if (p.Buried(kRare[rare], x, z, rng.Range(8, 14), "deep")) ++rare;
    }
    // The gate key: deep, far from home.
    for (int tries = 0; tries < 50; ++tries) {
        float x, z;
        around(rng.Range(size * 0.3f, size * 0.42f), x, z);
        // The depth is measured from the surface, and Buried still demands 3 m above the bottom,
        // so this needs ground at least 13 m high for the shallowest draw.
        if (p.Buried(ItemType::KalitkaKey, x, z, rng.Range(10, 16), "key")) break;
    }
    return p.plan;
}

GameObject* BuildTreasure(Scene& scene, const TreasurePlacement& placement, terrain::VoxelTerrain* terrain,
                          Transform* parent) {
    GameObject* go = scene.CreateObject(placement.id, parent);
    // Set before the model is built, because each part copies the root's layer.
    go->layer = LayerMask::kTreasure;
    go->transform().SetPosition(placement.position);
    // A whole-degree heading from the id's hash, so that finds do not all face one way. std::hash
    // may differ between standard libraries, so nothing but looks should rest on it.
    go->transform().SetRotation(
        Quaternion::Euler(0, static_cast<float>(std::hash<std::string>{}(placement.id) % 360), 0));
    const float radius = BuildTreasureModel(scene, *go, placement.type);

    go->AddComponent<game::TreasureIdentifier>()->uniqueID = placement.id;
    go->AddComponent<game::TreasureScript>()->treasureType = placement.type;
    // Two spheres: a solid one a little inside the model and a wider trigger that starts switched
    // off and is handed to DiggableObject. A model radius of 0.5 gives 0.35 and 0.8 m.
    go->AddComponent<SphereCollider>()->SetRadius(std::max(0.1f, radius * 0.7f));
    auto* trigger = go->AddComponent<SphereCollider>();
    trigger->SetRadius(radius + 0.3f);
    trigger->SetTrigger(true);
    trigger->SetEnabled(false);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(1);
    // Kinematic and without gravity, so the find stays at its planned spot in the ground.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.5f);
    auto* dig = go->AddComponent<game::DiggableObject>();
    dig->terrain = terrain;
    dig->triggerCollider = trigger;
    dig->rb = body;
    auto* outline = go->AddComponent<Outline>();
    outline->SetEnabled(false);
    auto* interaction = go->AddComponent<game::TreasureInteractionObject>();
    interaction->outline = outline;
    interaction->diggableObjectManager = dig;
    return go;
}

namespace {

// A gold arrow that floats over the first find until it is picked up.
GameObject* BuildMarker(Scene& scene, GameObject& target) {
    GameObject* marker = scene.CreateObject("FirstTreasureMarker");
    GameObject* arrow = scene.CreateObject("FirstTreasureMarkerArrow", &marker->transform());
    // Half a turn about x points the cone down at the find. The turn and scale sit on the child,
    // so the script on the parent can move the marker without touching them.
    arrow->transform().SetLocalRotation(Quaternion::Euler(180, 0, 0));
    arrow->transform().SetLocalScale({0.35f, 0.55f, 0.35f});
    auto* r = arrow->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Cone(0.5f, 1.0f, 16);
    auto material = Material::Make({1.0f, 0.8f, 0.2f, 1});
    material->emission = {0.45f, 0.32f, 0.05f, 1};
    r->materials = {material};
    auto* script = marker->AddComponent<game::FirstTreasureDigOutMarkerScript>();
    script->target = &target.transform();
    script->yOffset = 2.2f;
    // The same offset the script is given, so the marker is already in place before the script
    // first runs.
    marker->transform().SetPosition(target.transform().position() + Vector3{0, script->yOffset, 0});
    return marker;
}

}  // namespace

TreasureWorld BuildTreasures(Scene& scene, terrain::VoxelTerrain& terrain,
                             const DefaultTerrainGenerator& generator, Transform* player) {
    TreasureWorld world;
    GameObject* registryObject = scene.CreateObject("HiddenTreasures");
    world.registry = registryObject->AddComponent<game::HiddenTreasuresManager>();
    auto* sound = registryObject->AddComponent<AudioSource>();
    world.registry->pickUpSound = sound;
    world.registry->pickUpClip = AudioClip::LoadResource("sounds/pickup");
    auto pop = AudioClip::LoadResource("sounds/treasure_pop");
    registryObject->AddComponent<game::BuriedObjectsGrid>()->player = player;

    // The generator must be the one that shaped this terrain, or the depths will not match the
    // ground.
    world.plan = PlanTreasures(generator, terrain.transform().position());
    for (const TreasurePlacement& placement : world.plan) {
        GameObject* go = BuildTreasure(scene, placement, &terrain, &registryObject->transform());
        // The home finds are planned first, so the marked one is the first of them that found a
        // valid spot.
        if (!world.firstTreasure) world.firstTreasure = go;
        Ref<AudioSource> source = sound;
        // Captures by value, since the handler outlives this loop. The source is checked when the
        // event fires, and a missing source or clip just means no sound.
        go->GetComponent<game::DiggableObject>()->dugOut.Subscribe([source, pop](game::DiggableObject&) {
            if (source && pop) source->PlayOneShot(pop);
        });
    }
    // An empty plan leaves both pointers null.
    if (world.firstTreasure) world.marker = BuildMarker(scene, *world.firstTreasure);
    Log::Info("Treasures placed: {0}", world.plan.size());
    return world;
}

}  // namespace loam::content
