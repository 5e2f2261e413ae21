/*
 * Assembles the playable scene in one pass, from managers and terrain to player, loader and
 * interface. The order matters because each stage uses objects made before it: the player and the
 * treasures need the terrain, the loader needs the player's body, and the windows and HUD come
 * last. One centre point, worked out from the terrain's size, places the player, the stations, the
 * loader and the road relative to each other. Stages that depend on the default terrain generator
 * are left out when the terrain has another one.
 */
#include "content/MainScene.h"
#include "content/SaveOnPause.h"

#include <memory>

#include "content/ComputerWindowBuilder.h"
#include "content/CraftPanelBuilder.h"
#include "content/HudBuilder.h"
#include "content/InventoryWindowBuilder.h"
#include "content/LoaderHome.h"
#include "content/PaidToolPanelBuilder.h"
#include "content/PlayerBuilder.h"
#include "content/PlayerDataBuilder.h"
#include "content/PlayerLoaderSeat.h"
#include "content/SceneKit.h"
#include "content/SettingsPanelBuilder.h"
#include "content/SoilRoadBuilder.h"
#include "content/ToolsBuilder.h"
#include "content/TreasureBuilder.h"
#include "content/UpgradesWindowBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/loader/DriveSchemeMenu.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ReputationManager.h"
#include "game/terrainvolume/TerrainVolumeManager.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "game/ui/CurReputationPanelScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

constexpr float kGroundHeight = 64;  // metres: the flat home area of the default ground

// The status labels, top right: money, and the reputation level with its progress bar.
Transform* BuildHud(Scene& scene) {
    // The canvas's transform is returned so that the player's HUD can be added to the same canvas
    // later.
    Transform* root = &CreateCanvas(scene, "HudCanvas")->transform();
    const Color backing{0.09f, 0.11f, 0.15f, 0.88f};

    RectTransform* money = AddPanel(scene, "CurMoneyPanel", root, {}, {260, 80}, "panel", backing);
    money->SetAnchors({1, 1}, {1, 1});
    money->SetPivot({1, 1});
    money->SetAnchoredPosition({-36, -36});
    Text* moneyText = AddLabel(scene, "CurMoneyText", &money->transform(), {}, {240, 70}, "", 40,
                               TextAnchor::MiddleCenter, {1.0f, 0.84f, 0.3f, 1});
    money->gameObject().AddComponent<CurMoneyPanelScript>()->curMoneyText = moneyText;

    RectTransform* rep = AddPanel(scene, "CurReputationPanel", root, {}, {260, 80}, "panel", backing);
    rep->SetAnchors({1, 1}, {1, 1});
    rep->SetPivot({1, 1});
    // Sits to the left of the money panel: its margin of 36, its width of 260 and a gap of 20 make
    // 316. Widening the money panel means changing this figure too.
    rep->SetAnchoredPosition({-316, -36});
    Text* level = AddLabel(scene, "ReputationText", &rep->transform(), {0, 10}, {240, 44}, "", 30,
                           TextAnchor::MiddleCenter);
    RectTransform* track = AddPanel(scene, "ReputationTrack", &rep->transform(), {0, -20}, {220, 14}, "panel",
                                    {0.28f, 0.3f, 0.36f, 1});
    // The fill has the track's full size. Progress shows through the fill amount, from 0 for empty
    // to 1 for full, so the rectangle itself keeps its width.
    RectTransform* fill = AddPanel(scene, "ReputationFill", &track->transform(), {}, {220, 14}, "panel",
                                   {0.35f, 0.8f, 0.45f, 1});
    auto* fillImage = fill->gameObject().GetComponent<Image>();
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    auto* repScript = rep->gameObject().AddComponent<CurReputationPanelScript>();
    repScript->sliderImage = fillImage;
    repScript->reputationText = level;
    return root;
}

}  // namespace

void BuildMainScene(Engine& engine) {
    Scene& scene = engine.scene();
    // With the ground at 64 the surface height passed here is 61, three metres below the flat home
    // area. It follows kGroundHeight, so moving the ground moves it as well.
    SetAtmosphere({.surfaceHeight = kGroundHeight - 3, .darkeningDepth = 20, .fogStart = 40, .fogEnd = 150});

    // Managers first: reputation before anything that reads its level.
    GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CurrencyManager>();
    managers->AddComponent<ReputationManager>()->reputationLVLs = ConfigAssets::Get<ReputationLVLsConfig>();
    AddPlayerDataManagers(*managers);

    terrain::DefaultTerrainSettings ground;  // fixed seed: every player digs the same world
    ground.groundHeight = kGroundHeight;
    terrain::VoxelTerrain* world = AddGeneratedTerrain(scene, ground);
    TerrainVolumeManager::Attach(*world);
    world->gameObject().AddComponent<SaveOnPause>()->terrain = world;

    AddSun(scene);

    // The same figure serves as x and as z, so it marks the middle only while the world has as
    // many chunks along z as along x.
    const float centre = static_cast<float>(world->worldChunks.x) * terrain::kChunkWorldSize / 2;
    PlayerParts player = BuildPlayer(scene, *world, {centre, kGroundHeight, centre - 6}, 0);

    const float home = centre;
    BuildHomeStations(scene, {home, kGroundHeight, home});
    // The cast gives null when the terrain uses any other generator. Treasures and tools take the
    // default generator by reference, so both are skipped in that case.
    const auto generator =
        std::dynamic_pointer_cast<const terrain::DefaultTerrainGenerator>(world->generator);
    if (generator) BuildTreasures(scene, *world, *generator, &player.body->transform());

    // The game starts in the loader's seat, parked at home facing the first dig place; leaving it
    // stands the player's body beside it.
    LoaderParts loader =
        BuildLoaderAtHome(scene, {{centre - 5, kGroundHeight, centre - 12}, 0}, player.body, nullptr);
    // Needs both the finished player and the finished loader. By now the player's body has been
    // switched off by the loader's builder, since the game starts seated.
    SeatPlayer(player, loader);
    BuildSoilRoad(scene, loader, SoilRoadPlacesAt({centre, kGroundHeight, centre}));
    // After the soil road: its registries take the lamp and crate templates.
    if (generator) BuildTools(scene, player.camera, *generator, {.home = {home, kGroundHeight, home}});

    Transform* hud = BuildHud(scene);
    Transform& eye = player.camera->transform();
    // The last argument is the height the eye has when the feet stand on the flat ground: an eye
    // 1.6 above the feet would give 65.6. Taking the difference keeps it right even if the
    // player's feet are placed at another height.
    BuildPlayerHud(scene, hud, &eye, kGroundHeight + (eye.position().y - player.feet.y));
    // The windows over the driving controls (5), under the orders and the tutorial's hints (10).
    Canvas* windows = CreateCanvas(scene, "WindowsCanvas");
    windows->sortingOrder = 8;
    // The inventory window has to be built first, because the craft panel is built from what it
    // returns. That pointer is dereferenced without a test, so it must not be null.
    BuildCraftPanel(scene, *BuildInventoryWindow(scene, &windows->transform()));
    BuildComputerWindow(scene, &windows->transform());
    BuildUpgradesWindow(scene, &windows->transform());
    BuildPaidToolPanel(scene, &windows->transform());
    if (loader.root) HideOnFootHudWhileSeated(scene, *loader.root);
    // The menu is looked up by type in the scene as it stands, so one created after this call
    // would not be passed on.
    BuildSettingsPanel(scene, world, scene.FindFirst<DriveSchemeMenu>(true));
    Log::Info("Main scene built with {0} objects", scene.objectCount());
}

}  // namespace loam::content
