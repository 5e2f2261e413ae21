#include "content/MainScene.h"

#include <memory>

#include "content/LoaderHome.h"
#include "content/NotificationBannerBuilder.h"
#include "content/PlayerBuilder.h"
#include "content/PlayerDataBuilder.h"
#include "content/PlayerLoaderSeat.h"
#include "content/TerrainView.h"
#include "content/TreasureBuilder.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/terrain/DefaultTerrainGenerator.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/ReputationLVLsConfig.h"
#include "game/managers/CurrencyManager.h"
#include "game/managers/ReputationManager.h"
#include "game/terrainvolume/TerrainVolumeManager.h"
#include "game/ui/CurMoneyPanelScript.h"
#include "game/ui/CurReputationPanelScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

constexpr float kGroundHeight = 64;  // metres: the flat home area of the default ground

void SetEnvironment() {
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    Environment& env = rs->environment;
    env.surfaceHeight = kGroundHeight - 3;
    env.darkeningDepth = 20;
    env.fogStart = 40;
    env.fogEnd = 150;
}

terrain::VoxelTerrain* BuildWorld(Scene& scene) {
    GameObject* go = scene.CreateObject("Terrain");
    auto* t = go->AddComponent<terrain::VoxelTerrain>();
    terrain::DefaultTerrainSettings settings;  // fixed seed: every player digs the same world
    settings.groundHeight = kGroundHeight;
    t->worldChunks = settings.worldChunks;
    t->seed = settings.seed;
    t->generator = std::make_shared<terrain::DefaultTerrainGenerator>(settings);
    go->AddComponent<TerrainView>();
    return t;
}

RectTransform* Panel(Scene& s, const char* name, Transform* parent, Vector2 size, Color colour) {
    RectTransform* rt = CreateUIObject(s, name, parent, {}, size);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = "panel";
    img->color = colour;
    return rt;
}

Text* Label(Scene& s, const char* name, Transform* parent, Vector2 size, float px, Vector2 at = {}) {
    RectTransform* rt = CreateUIObject(s, name, parent, at, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = px;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// The status labels, top right: money, and the reputation level with its progress bar.
void BuildHud(Scene& scene) {
    GameObject* root = scene.CreateObject("HudCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();

    RectTransform* money =
        Panel(scene, "CurMoneyPanel", &root->transform(), {260, 80}, {0.09f, 0.11f, 0.15f, 0.88f});
    money->SetAnchors({1, 1}, {1, 1});
    money->SetPivot({1, 1});
    money->SetAnchoredPosition({-36, -36});
    Text* moneyText = Label(scene, "CurMoneyText", &money->transform(), {240, 70}, 40);
    moneyText->color = {1.0f, 0.84f, 0.3f, 1};
    money->gameObject().AddComponent<CurMoneyPanelScript>()->curMoneyText = moneyText;

    RectTransform* rep =
        Panel(scene, "CurReputationPanel", &root->transform(), {260, 80}, {0.09f, 0.11f, 0.15f, 0.88f});
    rep->SetAnchors({1, 1}, {1, 1});
    rep->SetPivot({1, 1});
    rep->SetAnchoredPosition({-316, -36});
    Text* level = Label(scene, "ReputationText", &rep->transform(), {240, 44}, 30, {0, 10});
    RectTransform* track =
        Panel(scene, "ReputationTrack", &rep->transform(), {220, 14}, {0.28f, 0.3f, 0.36f, 1});
    track->SetAnchoredPosition({0, -20});
    RectTransform* fill =
        Panel(scene, "ReputationFill", &track->transform(), {220, 14}, {0.35f, 0.8f, 0.45f, 1});
    auto* fillImage = fill->gameObject().GetComponent<Image>();
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    auto* repScript = rep->gameObject().AddComponent<CurReputationPanelScript>();
    repScript->sliderImage = fillImage;
    repScript->reputationText = level;
}

}  // namespace

void BuildMainScene(Engine& engine) {
    Scene& scene = engine.scene();
    SetEnvironment();

    // Managers first: reputation before anything that reads its level.
    GameObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CurrencyManager>();
    managers->AddComponent<ReputationManager>()->reputationLVLs = ConfigAssets::Get<ReputationLVLsConfig>();
    AddPlayerDataManagers(*managers);

    terrain::VoxelTerrain* world = BuildWorld(scene);
    TerrainVolumeManager::Attach(*world);

    auto* sun = scene.CreateObject("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.96f, 0.88f, 1};
    sun->intensity = 1.05f;
    sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));

    const float centre = static_cast<float>(world->worldChunks.x) * terrain::kChunkWorldSize / 2;
    PlayerParts player = BuildPlayer(scene, *world, {centre, kGroundHeight, centre - 6}, 0);

    const float home = centre;
    BuildHomeStations(scene, {home, kGroundHeight, home});
    if (auto generator = std::dynamic_pointer_cast<const terrain::DefaultTerrainGenerator>(world->generator))
        BuildTreasures(scene, *world, *generator, &player.body->transform());

    // The game starts in the loader's seat, parked at home facing the first dig place; leaving it
    // stands the player's body beside it.
    LoaderParts loader =
        BuildLoaderAtHome(scene, {{centre - 5, kGroundHeight, centre - 12}, 0}, player.body, nullptr);
    SeatPlayer(player, loader);

    BuildHud(scene);
    BuildNotificationBanner(scene);
    Log::Info("Main scene built with {0} objects", scene.objectCount());
}

}  // namespace loam::content
