/*
 * Draws every treasure from a few scaled primitive shapes instead of loaded models. PartsOf gives
 * a kind's list of parts, and BuildTreasureModel makes one child object per part under the root,
 * taking meshes and materials from caches shared by all treasures. It returns the model's reach
 * from the root's origin, from which the caller sizes its colliders. IsBuriedTreasureKind stands
 * apart and tells which kinds belong in the ground at all.
 */
#include "content/TreasureModels.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace loam::content {

using game::ItemType;

namespace {

// Nugget and Disc are coarser versions of Sphere and Cylinder, with fewer sides.
enum class Shape { Box, Sphere, Nugget, Cylinder, Capsule, Cone, Disc };

// The tables below fill this by position, so moving or inserting a field changes the meaning of
// every entry, in places without a compile error.
struct Part {
    Shape shape;
    // Used directly as the scale of a unit mesh. For cylinders, capsules and cones y is the
    // length; x and z are the thickness.
    Vector3 size;  // metres along the part's own axes
    Vector3 at{};  // centre, from the model's origin
    // Degrees, turning the part about its own centre.
    Vector3 euler{};
    Color colour;
    float glow = 0;  // share of the colour added as emission
};

// Unit meshes, shared by every treasure: 1 m across before scaling.
std::shared_ptr<Mesh> UnitMesh(Shape shape) {
    // Filled on first use and kept for the whole run. Changing one of these meshes would reshape
    // every treasure that uses it.
    static std::map<Shape, std::shared_ptr<Mesh>> meshes;
    // Indexing inserts an empty pointer for a new shape, and the switch fills that same slot
    // through the reference.
    auto& mesh = meshes[shape];
    if (mesh) return mesh;
    switch (shape) {
        case Shape::Box:
            mesh = MeshBuilder::Box();
            break;
        case Shape::Sphere:
            mesh = MeshBuilder::Sphere(0.5f, 20, 12);
            break;
        case Shape::Nugget:
            mesh = MeshBuilder::Sphere(0.5f, 7, 5);  // few facets: a rough lump
            break;
        case Shape::Cylinder:
            mesh = MeshBuilder::Cylinder(0.5f, 1.0f, 20);
            break;
        case Shape::Capsule:
            mesh = MeshBuilder::Capsule(0.5f, 1.0f, 14, 5);
            break;
        case Shape::Cone:
            mesh = MeshBuilder::Cone(0.5f, 1.0f, 20);
            break;
        case Shape::Disc:
            // Ten sides are enough for rings, lids and bands; the thickness comes from the part's
            // size.
            mesh = MeshBuilder::Cylinder(0.5f, 1.0f, 10);
            break;
    }
    return mesh;
}

// One material per colour and glow, shared by all parts that use the pair, so tinting one at run
// time would tint them all.
std::shared_ptr<Material> MaterialFor(Color colour, float glow) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials;
    // Alpha is not in the key: two colours that differ just in alpha would share whichever
    // material was made first. The palette below keeps alpha at 1.
    auto& m = materials[{colour.r, colour.g, colour.b, glow}];
    if (!m) {
        m = Material::Make(colour);
        // Gold at glow 0.35 emits about (0.35, 0.27, 0.06), its own hue but dimmer.
        m->emission = {colour.r * glow, colour.g * glow, colour.b * glow, 1};
    }
    return m;
}

constexpr Color kCoal{0.09f, 0.09f, 0.1f, 1}, kCuprum{0.76f, 0.42f, 0.2f, 1}, kGold{1.0f, 0.76f, 0.18f, 1},
    kSilver{0.83f, 0.85f, 0.9f, 1}, kStone{0.52f, 0.5f, 0.47f, 1}, kMetal{0.42f, 0.45f, 0.5f, 1},
    kSaltpeter{0.93f, 0.91f, 0.83f, 1}, kGlass{0.55f, 0.85f, 0.92f, 1}, kBone{0.9f, 0.86f, 0.73f, 1},
    kWood{0.52f, 0.33f, 0.18f, 1}, kBasket{0.72f, 0.55f, 0.3f, 1}, kBamboo{0.8f, 0.74f, 0.42f, 1},
    kClay{0.74f, 0.4f, 0.24f, 1}, kTurquoise{0.12f, 0.5f, 0.62f, 1}, kLeather{0.45f, 0.27f, 0.15f, 1},
    kIron{0.24f, 0.24f, 0.27f, 1}, kRed{0.75f, 0.12f, 0.12f, 1}, kPurple{0.45f, 0.2f, 0.6f, 1},
    kCopperWire{0.85f, 0.45f, 0.2f, 1}, kPorcelain{0.93f, 0.93f, 0.96f, 1}, kBlue{0.2f, 0.35f, 0.8f, 1};

// Bones laid as a ribcage: a spine and `ribs` curved pairs.
std::vector<Part> Ribcage(int ribs, float length) {
    // Capsules stand along y; the quarter turn about z lays the spine along x.
    std::vector<Part> p{{Shape::Capsule, {0.05f, length, 0.05f}, {}, {0, 0, 90}, kBone}};
    for (int i = 0; i < ribs; ++i) {
        // Puts each pair in the middle of an equal share of the spine: 3 ribs on 0.28 m land at x
        // of about -0.093, 0 and 0.093.
        const float x = -length / 2 + length * (i + 0.5f) / ribs;
        // Left and right are mirror images: z and the tilt change sign together.
        p.push_back({Shape::Capsule, {0.035f, 0.22f, 0.035f}, {x, 0.06f, 0.09f}, {60, 0, 0}, kBone});
        p.push_back({Shape::Capsule, {0.035f, 0.22f, 0.035f}, {x, 0.06f, -0.09f}, {-60, 0, 0}, kBone});
    }
    return p;
}

// Sizes and offsets are in life-size metres around the model's origin, with y up. Neighbouring
// parts overlap a little so that no gap shows, and trims are made slightly larger than what they
// wrap so that their faces do not coincide and flicker.
std::vector<Part> PartsOf(ItemType type) {
    switch (type) {
        case ItemType::Coal:
            // A small lump sunk into the side of a large one, which breaks up the round outline.
            return {{Shape::Nugget, {0.34f, 0.26f, 0.3f}, {}, {0, 20, 0}, kCoal},
                    {Shape::Nugget, {0.18f, 0.16f, 0.2f}, {0.16f, -0.04f, 0.06f}, {10, 0, 0}, kCoal}};
        case ItemType::Cuprum:
            return {{Shape::Nugget, {0.3f, 0.22f, 0.26f}, {}, {0, 40, 10}, kCuprum, 0.08f},
                    {Shape::Nugget, {0.14f, 0.12f, 0.14f}, {-0.14f, 0.05f, 0.05f}, {}, kCuprum, 0.08f}};
        case ItemType::Gold:
            return {{Shape::Nugget, {0.26f, 0.2f, 0.22f}, {}, {0, 30, 0}, kGold, 0.35f},
                    {Shape::Nugget, {0.12f, 0.1f, 0.12f}, {0.12f, 0.06f, -0.04f}, {}, kGold, 0.35f}};
        case ItemType::Silver:
            return {{Shape::Nugget, {0.28f, 0.2f, 0.24f}, {}, {0, 70, 0}, kSilver, 0.15f},
                    {Shape::Nugget, {0.12f, 0.1f, 0.1f}, {-0.12f, 0.06f, 0}, {}, kSilver, 0.15f}};
        case ItemType::Stone:
            return {{Shape::Nugget, {0.4f, 0.28f, 0.34f}, {}, {0, 15, 5}, kStone}};
        case ItemType::Metal:
            return {{Shape::Nugget, {0.3f, 0.24f, 0.28f}, {}, {0, 50, 0}, kMetal, 0.05f},
                    {Shape::Box, {0.1f, 0.1f, 0.1f}, {0.13f, 0.05f, 0.05f}, {20, 30, 10}, kMetal}};
        case ItemType::Saltpeter:
            return {{Shape::Box, {0.14f, 0.14f, 0.14f}, {-0.06f, 0, 0}, {30, 20, 40}, kSaltpeter},
                    {Shape::Box, {0.12f, 0.12f, 0.12f}, {0.08f, 0.02f, 0.04f}, {10, 45, 15}, kSaltpeter},
                    {Shape::Box, {0.1f, 0.1f, 0.1f}, {0.02f, 0.08f, -0.06f}, {45, 10, 30}, kSaltpeter}};
        case ItemType::Glass:
            // A middle shard with one on each side, leaning 25 degrees outward in opposite
            // directions.
            return {{Shape::Cone, {0.12f, 0.3f, 0.12f}, {0, 0.05f, 0}, {8, 0, 5}, kGlass, 0.4f},
                    {Shape::Cone, {0.09f, 0.22f, 0.09f}, {0.1f, 0.0f, 0.04f}, {0, 0, -25}, kGlass, 0.4f},
                    {Shape::Cone, {0.08f, 0.2f, 0.08f}, {-0.09f, 0.0f, -0.03f}, {0, 0, 25}, kGlass, 0.4f}};
        case ItemType::Wire:
            // Each disc is 0.04 thick and sits 0.04 above the last, so the narrowing stack reads
            // as a coil.
            return {{Shape::Disc, {0.32f, 0.04f, 0.32f}, {}, {}, kCopperWire, 0.1f},
                    {Shape::Disc, {0.26f, 0.04f, 0.26f}, {0, 0.04f, 0}, {}, kCopperWire, 0.1f},
                    {Shape::Disc, {0.2f, 0.04f, 0.2f}, {0, 0.08f, 0}, {}, kCopperWire, 0.1f}};
        case ItemType::WoodPiece:
            return {{Shape::Cylinder, {0.12f, 0.45f, 0.12f}, {}, {0, 0, 80}, kWood},
                    {Shape::Cylinder, {0.05f, 0.12f, 0.05f}, {0.06f, 0.06f, 0.03f}, {30, 0, 0}, kWood}};
        case ItemType::ChestTreasure:
            // The body ends at y = 0.10 and the lid starts at 0.09. The gold band from 0.06 to
            // 0.10 hides the seam and stands out 5 mm beyond the lid, and the lock another 5 mm
            // beyond the band.
            return {{Shape::Box, {0.5f, 0.28f, 0.32f}, {0, -0.04f, 0}, {}, kWood},
                    {Shape::Box, {0.52f, 0.1f, 0.34f}, {0, 0.14f, 0}, {}, kWood},
                    {Shape::Box, {0.53f, 0.04f, 0.35f}, {0, 0.08f, 0}, {}, kGold, 0.3f},
                    {Shape::Box, {0.07f, 0.09f, 0.02f}, {0, 0.06f, 0.17f}, {}, kGold, 0.3f}};
        case ItemType::Anvil:
            // The horn is a cone turned to point along +x. Its base starts at x = 0.20, 2 cm
            // inside the top block, which ends at 0.22.
            return {{Shape::Box, {0.44f, 0.12f, 0.18f}, {0, 0.1f, 0}, {}, kIron},
                    {Shape::Box, {0.18f, 0.14f, 0.12f}, {}, {}, kIron},
                    {Shape::Box, {0.3f, 0.08f, 0.2f}, {0, -0.1f, 0}, {}, kIron},
                    {Shape::Cone, {0.12f, 0.16f, 0.12f}, {0.28f, 0.1f, 0}, {0, 0, -90}, kIron}};
        case ItemType::Busket:
            return {{Shape::Cylinder, {0.34f, 0.26f, 0.34f}, {}, {}, kBasket},
                    {Shape::Disc, {0.36f, 0.04f, 0.36f}, {0, 0.13f, 0}, {}, kWood},
                    {Shape::Disc, {0.3f, 0.03f, 0.03f}, {0, 0.28f, 0}, {0, 0, 0}, kWood},
                    {Shape::Capsule, {0.03f, 0.32f, 0.03f}, {0, 0.2f, 0}, {0, 0, 90}, kWood}};
        case ItemType::GoatSkull:
            // The muzzle faces +z. The horns lean back and outward, with the sign of the z turn
            // following their side.
            return {{Shape::Sphere, {0.2f, 0.18f, 0.26f}, {}, {}, kBone},
                    {Shape::Box, {0.1f, 0.08f, 0.14f}, {0, -0.04f, 0.15f}, {}, kBone},
                    {Shape::Cone, {0.05f, 0.26f, 0.05f}, {0.1f, 0.13f, -0.06f}, {-40, 0, -35}, kIron},
                    {Shape::Cone, {0.05f, 0.26f, 0.05f}, {-0.1f, 0.13f, -0.06f}, {-40, 0, 35}, kIron}};
        case ItemType::Grail:
            // The bowl is a cone turned upside down, with its tip sunk 2 cm into the top of the
            // stem.
            return {{Shape::Cylinder, {0.2f, 0.03f, 0.2f}, {0, -0.16f, 0}, {}, kGold, 0.45f},
                    {Shape::Cylinder, {0.05f, 0.18f, 0.05f}, {0, -0.06f, 0}, {}, kGold, 0.45f},
                    {Shape::Cone, {0.24f, 0.16f, 0.24f}, {0, 0.09f, 0}, {180, 0, 0}, kGold, 0.45f},
                    {Shape::Sphere, {0.04f, 0.04f, 0.04f}, {0, -0.04f, 0.035f}, {}, kRed, 0.3f}};
        case ItemType::Necklace: {
            std::vector<Part> p;
            for (int i = 0; i < 12; ++i) {
                // Twelve beads 30 degrees apart on an oval of 0.16 by 0.13 m. Beads 0, 3, 6 and 9
                // are red, the other eight gold.
                const float a = i * 6.2832f / 12;
                p.push_back({Shape::Sphere,
                             {0.05f, 0.05f, 0.05f},
                             {0.16f * std::cos(a), 0, 0.13f * std::sin(a)},
                             {},
                             i % 3 == 0 ? kRed : kGold,
                             0.3f});
            }
            // The pendant hangs at z = 0.17, outside the oval's front at 0.13.
            p.push_back({Shape::Sphere, {0.09f, 0.09f, 0.06f}, {0, 0, 0.17f}, {}, kBlue, 0.4f});
            return p;
        }
        case ItemType::Plate:
            // The blue disc is thicker than the plate and raised 3 mm: it stands 5.5 mm proud on
            // top, while its underside stays 0.5 mm inside the plate, so the colour shows from
            // above alone.
            return {{Shape::Cylinder, {0.36f, 0.03f, 0.36f}, {}, {}, kPorcelain},
                    {Shape::Disc, {0.3f, 0.035f, 0.3f}, {0, 0.003f, 0}, {}, kBlue}};
        case ItemType::OldPlate:
            // Both parts need the same tilt, or the inner disc would cut through the plate.
            return {{Shape::Cylinder, {0.34f, 0.03f, 0.34f}, {}, {8, 0, 0}, kClay},
                    {Shape::Cylinder, {0.14f, 0.035f, 0.14f}, {0, 0.004f, 0}, {8, 0, 0}, kLeather}};
        case ItemType::Vase:
            // Belly, neck and rim each start inside the one below: the belly's top is at 0.09 and
            // the neck starts at 0.07.
            return {{Shape::Sphere, {0.28f, 0.28f, 0.28f}, {0, -0.05f, 0}, {}, kClay},
                    {Shape::Cylinder, {0.1f, 0.16f, 0.1f}, {0, 0.15f, 0}, {}, kClay},
                    {Shape::Cylinder, {0.16f, 0.03f, 0.16f}, {0, 0.23f, 0}, {}, kClay}};
        case ItemType::LongVase:
            return {{Shape::Capsule, {0.16f, 0.44f, 0.16f}, {}, {}, kPorcelain},
                    {Shape::Cylinder, {0.17f, 0.05f, 0.17f}, {0, 0.02f, 0}, {}, kBlue},
                    {Shape::Cylinder, {0.12f, 0.04f, 0.12f}, {0, 0.24f, 0}, {}, kBlue}};
        case ItemType::EgyptVase:
            // The gold band is 0.27 across against the body's 0.26, so it shows as a thin raised
            // ring.
            return {{Shape::Sphere, {0.26f, 0.34f, 0.26f}, {}, {}, kTurquoise, 0.1f},
                    {Shape::Cylinder, {0.27f, 0.05f, 0.27f}, {0, 0.02f, 0}, {}, kGold, 0.35f},
                    {Shape::Cone, {0.16f, 0.12f, 0.16f}, {0, 0.22f, 0}, {}, kGold, 0.35f}};
        case ItemType::StrangeVase:
            return {{Shape::Sphere, {0.2f, 0.2f, 0.2f}, {0, -0.1f, 0}, {}, kPurple, 0.25f},
                    {Shape::Sphere, {0.14f, 0.14f, 0.14f}, {0.03f, 0.06f, 0}, {}, kPurple, 0.25f},
                    {Shape::Cone, {0.1f, 0.18f, 0.1f}, {0.06f, 0.2f, 0}, {0, 0, -20}, kPurple, 0.25f}};
        case ItemType::BambooVase:
            return {{Shape::Cylinder, {0.15f, 0.36f, 0.15f}, {}, {}, kBamboo},
                    {Shape::Disc, {0.16f, 0.025f, 0.16f}, {0, -0.06f, 0}, {}, kWood},
                    {Shape::Disc, {0.16f, 0.025f, 0.16f}, {0, 0.08f, 0}, {}, kWood}};
        case ItemType::Skull:
            // The eye sockets are flattened dark spheres set right at the curved front; moved much
            // further back they would vanish inside the skull.
            return {{Shape::Sphere, {0.22f, 0.22f, 0.24f}, {}, {}, kBone},
                    {Shape::Box, {0.14f, 0.08f, 0.1f}, {0, -0.1f, 0.07f}, {}, kBone},
                    {Shape::Sphere, {0.05f, 0.05f, 0.02f}, {0.05f, 0.0f, 0.115f}, {}, kCoal},
                    {Shape::Sphere, {0.05f, 0.05f, 0.02f}, {-0.05f, 0.0f, 0.115f}, {}, kCoal}};
        case ItemType::SmallRibcage:
            return Ribcage(3, 0.28f);
        case ItemType::LargeRibcage:
            return Ribcage(5, 0.46f);
        case ItemType::Spine: {
            std::vector<Part> p;
            // Seven vertebrae from x = -0.21 to 0.21, each 5 cm long at 7 cm steps, which leaves 2
            // cm gaps. The sine bends the row up and down by at most 2 cm.
            for (int i = 0; i < 7; ++i)
                p.push_back({Shape::Cylinder,
                             {0.07f, 0.05f, 0.07f},
                             {-0.21f + i * 0.07f, 0.02f * std::sin(i * 0.9f), 0},
                             {0, 0, 90},
                             kBone});
            return p;
        }
        case ItemType::Hand: {
            std::vector<Part> p{{Shape::Box, {0.12f, 0.03f, 0.12f}, {}, {}, kBone}};
            // Four fingers 3 cm apart, centred on the palm and laid along z by the quarter turn.
            for (int i = 0; i < 4; ++i)
                p.push_back({Shape::Capsule,
                             {0.022f, 0.12f, 0.022f},
                             {-0.045f + i * 0.03f, 0, 0.11f},
                             {90, 0, 0},
                             kBone});
            // The thumb starts at the palm's side and is turned 40 degrees away from the fingers'
            // direction.
            p.push_back({Shape::Capsule, {0.024f, 0.1f, 0.024f}, {-0.08f, 0, 0.03f}, {90, -40, 0}, kBone});
            return p;
        }
        case ItemType::ArmBone:
            return {{Shape::Capsule, {0.05f, 0.36f, 0.05f}, {}, {0, 0, 90}, kBone},
                    {Shape::Sphere, {0.07f, 0.07f, 0.07f}, {0.2f, 0, 0}, {}, kBone}};
        case ItemType::LegBone:
            return {{Shape::Capsule, {0.06f, 0.46f, 0.06f}, {}, {0, 0, 90}, kBone},
                    {Shape::Sphere, {0.09f, 0.09f, 0.09f}, {0.25f, 0, 0}, {}, kBone},
                    {Shape::Sphere, {0.08f, 0.08f, 0.08f}, {-0.25f, 0, 0}, {}, kBone}};
        case ItemType::SmallBone:
            return {{Shape::Capsule, {0.035f, 0.18f, 0.035f}, {}, {0, 30, 90}, kBone}};
        case ItemType::Bones:
            return {{Shape::Capsule, {0.04f, 0.28f, 0.04f}, {}, {0, 20, 90}, kBone},
                    {Shape::Capsule, {0.04f, 0.24f, 0.04f}, {0, 0.04f, 0}, {0, -40, 90}, kBone},
                    {Shape::Capsule, {0.035f, 0.2f, 0.035f}, {0.02f, 0.07f, 0.03f}, {0, 80, 90}, kBone}};
        case ItemType::OldBasket:
            // Unequal x and z squash the basket, and the rim shares its tilt so that it stays on
            // the edge.
            return {{Shape::Cylinder, {0.36f, 0.18f, 0.3f}, {}, {6, 0, 4}, kBasket},
                    {Shape::Disc, {0.37f, 0.03f, 0.31f}, {0, 0.09f, 0}, {6, 0, 4}, kLeather}};
        case ItemType::BambooBasket:
            return {{Shape::Cylinder, {0.3f, 0.22f, 0.3f}, {}, {}, kBamboo},
                    {Shape::Disc, {0.31f, 0.03f, 0.31f}, {0, -0.05f, 0}, {}, kWood},
                    {Shape::Disc, {0.31f, 0.03f, 0.31f}, {0, 0.05f, 0}, {}, kWood}};
        case ItemType::Pouch:
            return {{Shape::Sphere, {0.22f, 0.2f, 0.22f}, {}, {}, kLeather},
                    {Shape::Cone, {0.1f, 0.1f, 0.1f}, {0, 0.13f, 0}, {180, 0, 0}, kLeather},
                    {Shape::Disc, {0.07f, 0.02f, 0.07f}, {0, 0.09f, 0}, {}, kGold, 0.3f}};
        case ItemType::OldBag:
            return {{Shape::Box, {0.36f, 0.24f, 0.14f}, {}, {}, kLeather},
                    {Shape::Box, {0.37f, 0.1f, 0.15f}, {0, 0.1f, 0.005f}, {}, kWood},
                    {Shape::Capsule, {0.025f, 0.3f, 0.025f}, {0, 0.16f, 0}, {0, 0, 90}, kLeather}};
        case ItemType::Heater:
            // The three fins are 2 cm taller and deeper than the body, so they stick out 1 cm on
            // every side.
            return {{Shape::Box, {0.4f, 0.26f, 0.1f}, {}, {}, kIron},
                    {Shape::Box, {0.04f, 0.28f, 0.12f}, {-0.12f, 0, 0}, {}, kMetal},
                    {Shape::Box, {0.04f, 0.28f, 0.12f}, {0, 0, 0}, {}, kMetal},
                    {Shape::Box, {0.04f, 0.28f, 0.12f}, {0.12f, 0, 0}, {}, kMetal},
                    {Shape::Box, {0.06f, 0.02f, 0.02f}, {0.17f, 0.1f, 0.06f}, {}, kRed, 0.5f}};
        case ItemType::KalitkaKey:
            // The bow is a disc stood on edge, overlapping the shaft's end by 3 cm. The two bits
            // differ in length (7 and 5 cm) but both start inside the shaft.
            return {{Shape::Disc, {0.14f, 0.03f, 0.14f}, {-0.15f, 0, 0}, {90, 0, 0}, kGold, 0.5f},
                    {Shape::Cylinder, {0.035f, 0.3f, 0.035f}, {0.04f, 0, 0}, {0, 0, 90}, kGold, 0.5f},
                    {Shape::Box, {0.03f, 0.07f, 0.03f}, {0.15f, -0.04f, 0}, {}, kGold, 0.5f},
                    {Shape::Box, {0.03f, 0.05f, 0.03f}, {0.1f, -0.03f, 0}, {}, kGold, 0.5f}};
        default:
            // A kind without a table entry still gets a visible grey cube, so the list is not
            // empty for any type.
            return {{Shape::Box, {0.25f, 0.25f, 0.25f}, {}, {}, kStone}};
    }
}

}  // namespace

// Lists the exceptions, so a newly added item type counts as buried unless it is named here, and
// it shows as the plain cube until PartsOf knows it.
bool IsBuriedTreasureKind(ItemType type) {
    switch (type) {
        case ItemType::GoldenBar:
        case ItemType::SilverBar:
        case ItemType::MetalBar:
        case ItemType::Dynamite:
        case ItemType::TNTBarrel:
        case ItemType::Diode:
        case ItemType::Lamp:
        case ItemType::Nails:
        case ItemType::Chip:
        case ItemType::BundleOfWires:
        case ItemType::Chest:
        case ItemType::Marker:
        case ItemType::Teleport:
        case ItemType::ChristmasGarland:
        case ItemType::None:
            return false;
        default:
            return true;
    }
}

float BuildTreasureModel(Scene& scene, GameObject& root, ItemType type) {
    // The parts are drawn at life size; finds are shown larger, so that they read on a phone's
    // screen from a few metres away.
    constexpr float kShownScale = 1.6f;
    // The least reach reported, so that colliders built from it do not shrink to nothing for a
    // tiny model.
    float radius = 0.1f;
    int index = 0;
    for (const Part& part : PartsOf(type)) {
        GameObject* go = scene.CreateObject(root.name + "-part" + std::to_string(index++), &root.transform());
        // Children do not rely on the parent's layer at run time; it is copied once, so the root's
        // must be set beforehand.
        go->layer = root.layer;
        // Offsets and sizes take the same factor; scaling one without the other would pull the
        // parts apart or push them into each other.
        go->transform().SetLocalPosition(part.at * kShownScale);
        go->transform().SetLocalRotation(Quaternion::Euler(part.euler));
        go->transform().SetLocalScale(part.size * kShownScale);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = UnitMesh(part.shape);
        renderer->materials = {MaterialFor(part.colour, part.glow)};
        // Half the longest side is used whichever way the part is turned, which spares working out
        // rotated bounds. It is an estimate: a box's corners reach a little further.
        const float extent = std::max({part.size.x, part.size.y, part.size.z}) / 2;
        // The farthest part decides. Stone, a single centred lump 0.4 m long, gives 0.2 * 1.6 =
        // 0.32; BuildTreasure then makes a solid sphere of about 0.22 and a trigger of 0.62.
        radius = std::max(radius, (part.at.magnitude() + extent) * kShownScale);
    }
    return radius;
}

}  // namespace loam::content
