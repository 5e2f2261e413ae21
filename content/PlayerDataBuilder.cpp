/*
 * Puts the player's state managers on one object and builds the home's stations out of coloured
 * boxes. Each station starts as a table of blocks; one template helper turns the table into child
 * objects, wraps them in a single collider, adds a hidden outline and attaches the interaction
 * component. The helper returns that component, so the caller can fill in what only its type has,
 * such as the tool of a paid-tool stand. The two entry points share no state and use each other's
 * results nowhere.
 */
#include "content/PlayerDataBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/configs/ConfigAssets.h"
#include "game/managers/PaidToolsGeneralManager.h"
#include "game/managers/ParameterUpgradesManager.h"
#include "game/player/PlayerInventoryScript.h"
#include "game/player/PlayerKeyManager.h"
#include "game/player/PlayerShovelBatteryScript.h"
#include "game/player/ShovelRadiusManager.h"
#include "game/utils/EnumHelper.h"
#include "game/world/ChestInteractionObject.h"
#include "game/world/ComputerInteractionObject.h"
#include "game/world/PaidToolInteractionObject.h"
#include "game/world/UpgradesTableInteractionObject.h"

namespace loam::content {

using namespace loam::game;

void AddPlayerDataManagers(GameObject& managers) {
    managers.AddComponent<ShovelRadiusManager>();
    // Three of the six managers read a config asset, which is handed over as the component is
    // added, so ConfigAssets has to be able to supply it by this call.
    managers.AddComponent<PlayerInventoryScript>()->treasuresConfig = ConfigAssets::Get<TreasuresConfig>();
    managers.AddComponent<PlayerShovelBatteryScript>();
    managers.AddComponent<PlayerKeyManager>();
    managers.AddComponent<PaidToolsGeneralManager>()->paidToolsConfig = ConfigAssets::Get<PaidToolsConfig>();
    managers.AddComponent<ParameterUpgradesManager>()->upgradeConfig =
        ConfigAssets::Get<ParametersUpgradeConfig>();
}

namespace {

// `size` is the full edge length and `at` the box's centre, both in the station's own space with y
// = 0 on the ground. A box 0.6 high therefore stands on the ground at y = 0.3, as the chest's body
// does.
struct Block {
    Vector3 size, at;
    Color colour;
};

// A station: boxes on the ground with one collider around them, its outline and interaction.
template <typename T>
T* Station(Scene& scene, const char* name, Vector3 at, float yaw, const std::vector<Block>& blocks) {
    // The root has no mesh of its own. It carries the collider, outline and interaction, and the
    // parts are its children, so its position and yaw carry the whole model. T needs an `outline`
    // member.
    GameObject* go = scene.CreateObject(name);
    go->layer = LayerMask::kInteractable;
    go->transform().SetPosition(at);
    go->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    // The bounds start inside out so that the first block replaces both corners. `blocks` must
    // hold at least one entry, or the collider would get a negative size.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    int index = 0;
    for (const Block& b : blocks) {
        GameObject* part =
            scene.CreateObject(std::string(name) + "-part" + std::to_string(index++), &go->transform());
        part->layer = go->layer;
        part->transform().SetLocalPosition(b.at);
        part->transform().SetLocalScale(b.size);
        auto* r = part->AddComponent<MeshRenderer>();
        // The static belongs to one T, so stations of the same type share a mesh. The block's
        // dimensions come from the local scale, which counts on the box being one unit wide.
        static const std::shared_ptr<Mesh> box = MeshBuilder::Box();
        r->mesh = box;
        r->materials = {Material::Make(b.colour)};
        // Grows the bounds by the block's two opposite corners. For the workbench, y runs from
        // -0.005 (legs, 0.42 - 0.425) to 1.45 (the upright steel bar, 1.2 + 0.25), which gives a
        // collider 1.455 high centred at 0.7225.
        lo = Vector3::Min(lo, b.at - b.size * 0.5f);
        hi = Vector3::Max(hi, b.at + b.size * 0.5f);
    }
    auto* collider = go->AddComponent<BoxCollider>();
    // The bounds were gathered in the root's unrotated space, so the collider turns with the root
    // and the yaw must not be added here.
    collider->SetSize(hi - lo);
    collider->SetCenter((hi + lo) * 0.5f);
    auto* outline = go->AddComponent<Outline>();
    // The outline starts off; the interaction gets the pointer below and can switch it.
    outline->SetEnabled(false);
    T* interaction = go->AddComponent<T>();
    interaction->outline = outline;
    return interaction;
}

constexpr Color kWood{0.5f, 0.32f, 0.17f, 1}, kDarkWood{0.33f, 0.2f, 0.1f, 1}, kSteel{0.45f, 0.48f, 0.53f, 1},
    kScreen{0.15f, 0.55f, 0.7f, 1}, kCase{0.82f, 0.82f, 0.78f, 1}, kBrass{0.85f, 0.65f, 0.25f, 1},
    kPlinth{0.36f, 0.37f, 0.4f, 1}, kIronDark{0.2f, 0.2f, 0.22f, 1};

constexpr Color kTractor{0.35f, 0.6f, 0.25f, 1}, kTyre{0.12f, 0.12f, 0.13f, 1},
    kRedPaint{0.7f, 0.15f, 0.12f, 1}, kHandle{0.55f, 0.38f, 0.2f, 1};

// A small model of the tool on its plinth, from the plinth's top.
std::vector<Block> ToolOnDisplay(PaidToolType tool) {
    // Heights count from the plinth's top, and the caller adds the plinth's 0.5. There is no
    // default case: a value without a model falls through to the empty list at the end and leaves
    // a bare plinth.
    switch (tool) {
        case PaidToolType::Tractor:
            // The tractor's length lies along x. Each wheel's centre is half its height up (0.12
            // for 0.24, 0.08 for 0.16), so all four touch the plinth.
            return {{{0.8f, 0.25f, 0.4f}, {0, 0.22f, 0}, kTractor},
                    {{0.3f, 0.3f, 0.36f}, {-0.15f, 0.5f, 0}, kTractor},
                    {{0.24f, 0.24f, 0.08f}, {-0.25f, 0.12f, 0.24f}, kTyre},
                    {{0.24f, 0.24f, 0.08f}, {-0.25f, 0.12f, -0.24f}, kTyre},
                    {{0.16f, 0.16f, 0.08f}, {0.28f, 0.08f, 0.24f}, kTyre},
                    {{0.16f, 0.16f, 0.08f}, {0.28f, 0.08f, -0.24f}, kTyre}};
        case PaidToolType::Shovel:
            // The handle spans 0.2 to 1.1, with the grip across its top end and its foot inside
            // the blade, which spans 0.02 to 0.38.
            return {{{0.06f, 0.9f, 0.06f}, {0, 0.65f, 0}, kHandle},
                    {{0.22f, 0.05f, 0.05f}, {0, 1.1f, 0}, kHandle},
                    {{0.3f, 0.36f, 0.03f}, {0, 0.2f, 0}, kSteel}};
        case PaidToolType::EarthAuger:
            return {{{0.3f, 0.25f, 0.3f}, {0, 0.95f, 0}, kRedPaint},
                    {{0.8f, 0.05f, 0.05f}, {0, 0.95f, 0}, kSteel},
                    {{0.05f, 0.8f, 0.05f}, {0, 0.45f, 0}, kSteel},
                    {{0.2f, 0.03f, 0.2f}, {0, 0.3f, 0}, kSteel},
                    {{0.2f, 0.03f, 0.2f}, {0, 0.5f, 0}, kSteel}};
        case PaidToolType::Drill:
            // The parts overlap slightly so no gap shows: the body ends at x = 0.225, the next
            // piece spans 0.22 to 0.32 and the thin bit starts at 0.315.
            return {{{0.45f, 0.22f, 0.16f}, {0, 0.45f, 0}, kRedPaint},
                    {{0.12f, 0.3f, 0.12f}, {-0.1f, 0.2f, 0}, kIronDark},
                    {{0.1f, 0.1f, 0.1f}, {0.27f, 0.45f, 0}, kSteel},
                    {{0.25f, 0.03f, 0.03f}, {0.44f, 0.45f, 0}, kSteel}};
    }
    return {};
}

}  // namespace

void BuildHomeStations(Scene& scene, Vector3 home) {
    // Workbench, computer desk and chest in a row facing the centre; the paid tools to the east.
    // North-east of the centre, clear of the lane the loader drives out along from its parking
    // place south-west of the centre and of the way from the dig place to the processor.
    const Vector3 row = home + Vector3{9, 0, 12};
    Station<UpgradesTableInteractionObject>(scene, "UpgradesTable", row + Vector3{-4, 0, 0}, 180,
                                            {{{2.0f, 0.12f, 0.9f}, {0, 0.9f, 0}, kWood},
                                             {{0.12f, 0.85f, 0.12f}, {-0.9f, 0.42f, -0.35f}, kDarkWood},
                                             {{0.12f, 0.85f, 0.12f}, {0.9f, 0.42f, -0.35f}, kDarkWood},
                                             {{0.12f, 0.85f, 0.12f}, {-0.9f, 0.42f, 0.35f}, kDarkWood},
                                             {{0.12f, 0.85f, 0.12f}, {0.9f, 0.42f, 0.35f}, kDarkWood},
                                             {{0.5f, 0.2f, 0.3f}, {0.5f, 1.06f, 0.1f}, kSteel},
                                             {{0.08f, 0.5f, 0.08f}, {-0.6f, 1.2f, 0.2f}, kSteel}});
    // The screen's near face is at z = 0.105 and the case's at 0.12, so the screen stands 0.015
    // proud instead of being buried in the case.
    auto* computer = Station<ComputerInteractionObject>(scene, "Computer", row, 180,
                                                        {{{1.4f, 0.08f, 0.7f}, {0, 0.8f, 0}, kWood},
                                                         {{1.3f, 0.76f, 0.6f}, {0, 0.38f, 0}, kDarkWood},
                                                         {{0.7f, 0.45f, 0.06f}, {0, 1.12f, 0.15f}, kCase},
                                                         {{0.6f, 0.36f, 0.02f}, {0, 1.13f, 0.115f}, kScreen},
                                                         {{0.5f, 0.03f, 0.18f}, {0, 0.85f, -0.15f}, kCase}});
    // Station sets only the outline, so this type's extra component is added to the same root and
    // linked here.
    computer->computerToolScript = computer->gameObject().AddComponent<ComputerToolScript>();
    // The body ends and the lid begins at 0.6, where the brass band is centred. The band is 0.02
    // wider than the lid, so it shows all round.
    Station<ChestInteractionObject>(scene, "HomeChest", row + Vector3{4, 0, 0}, 180,
                                    {{{1.1f, 0.6f, 0.65f}, {0, 0.3f, 0}, kWood},
                                     {{1.14f, 0.2f, 0.69f}, {0, 0.7f, 0}, kDarkWood},
                                     {{1.16f, 0.06f, 0.71f}, {0, 0.6f, 0}, kBrass},
                                     {{0.14f, 0.16f, 0.04f}, {0, 0.55f, 0.34f}, kBrass}});
    // The order here is the order of the stands along z. The loop's bound is this list's length
    // written out, so the two change together.
    const PaidToolType tools[] = {PaidToolType::Tractor, PaidToolType::Shovel, PaidToolType::EarthAuger,
                                  PaidToolType::Drill};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "PaidToolStand" + std::string(EnumName(tools[i]).value_or("Tool"));
        // The plinth is 0.5 high, the same 0.5 that lifts each model block below; change both
        // together. The shovel's blade goes from 0.2 to 0.7 this way.
        std::vector<Block> blocks{{{1.2f, 0.5f, 1.2f}, {0, 0.25f, 0}, kPlinth}};
        for (const Block& b : ToolOnDisplay(tools[i]))
            blocks.push_back({b.size, b.at + Vector3{0, 0.5f, 0}, b.colour});
        // The stands are at z = -3, -0.8, 1.4 and 3.6 from `home`. With plinths 1.2 wide, a 2.2
        // step leaves one metre between neighbours.
        auto* stand = Station<PaidToolInteractionObject>(
            scene, name.c_str(), home + Vector3{10, 0, -3.0f + 2.2f * i}, -90, blocks);
        stand->paidToolType = tools[i];
    }
}

}  // namespace loam::content
