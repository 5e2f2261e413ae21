#include "content/SoilRoadBuilder.h"

#include "content/BucketRig.h"
#include "content/OrdersUiBuilder.h"
#include "content/OreProcessorBuilder.h"
#include "content/SoilLook.h"
#include "content/SoilPieceTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/configs/ConfigAssets.h"
#include "game/configs/OrdersConfig.h"
#include "game/loader/BucketTerrainDiggerScript.h"
#include "game/loader/DiggingSpeedLimiter.h"
#include "game/managers/OrdersManager.h"
#include "game/managers/TutorialManager.h"
#include "game/ui/NotificationsManager.h"
#include "game/world/MarkerBob.h"
#include "game/world/PlacedLampsManager.h"
#include "game/world/PlacedObjectsManager.h"
#include "game/world/PlacedPouredPiecesOfSoilManager.h"

namespace loam::content {

using namespace loam::game;

namespace {

// The dig marker: a ring on the ground and an arrow above it, in the tutorial's orange.
GameObject* BuildDigMarker(Scene& s, Vector3 ground) {
    GameObject* marker = s.CreateObject("DigMarker");
    marker->transform().SetPosition(ground);
    auto mat = Material::Make({1.0f, 0.55f, 0.1f, 1}, ShaderKind::Unlit);
    GameObject* ring = s.CreateObject("DigMarkerRing", &marker->transform());
    ring->transform().SetLocalPosition({0, 0.06f, 0});
    auto* r = ring->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Cylinder(1.6f, 0.04f, 40);
    auto ringMat = Material::Make({1.0f, 0.55f, 0.1f, 0.45f}, ShaderKind::Unlit);
    ringMat->blend = BlendMode::Alpha;
    r->materials = {ringMat};
    GameObject* arrow = s.CreateObject("DigMarkerArrow", &marker->transform());
    arrow->transform().SetLocalPosition({0, 3.2f, 0});
    auto* a = arrow->AddComponent<MeshRenderer>();
    auto cone = MeshBuilder::Cone(0.5f, 0.9f, 20);
    a->mesh = cone;
    a->materials = {mat};
    arrow->transform().SetLocalRotation(Quaternion::Euler(180, 0, 0));
    arrow->AddComponent<MarkerBob>();
    marker->SetActive(false);  // the tutorial shows it
    return marker;
}

void BuildOreAreas(Scene& s, Vector3 home, const SoilRoadPlaces& places) {
    // Near home: sand at the first dig place, dirt beside it; deeper: coal, metal and gold where
    // the ground holds their veins (the generator's pockets lie 4-40 m down).
    PlaceOreArea(s, "SandArea", places.digPlace + Vector3{0, -2, 4}, {10, 5, 14},
                 static_cast<int>(OreType::Sand));
    PlaceOreArea(s, "DirtArea", home + Vector3{8, -2, 0}, {10, 5, 12}, static_cast<int>(OreType::Dirt));
    PlaceOreArea(s, "CoalArea", home + Vector3{0, -10, 24}, {24, 10, 20}, static_cast<int>(OreType::Coal));
    PlaceOreArea(s, "MetalArea", home + Vector3{-26, -20, 0}, {24, 12, 24}, static_cast<int>(OreType::Metal));
    PlaceOreArea(s, "GoldArea", home + Vector3{20, -30, -24}, {20, 14, 20}, static_cast<int>(OreType::Gold));
}

void BuildManagers(Scene& s, TutorialManager*& tutorial) {
    GameObject* managers = s.CreateObject("SoilRoadManagers");
    managers->AddComponent<OrdersManager>()->ordersConfig = ConfigAssets::Get<OrdersConfig>();
    tutorial = managers->AddComponent<TutorialManager>();
    managers->AddComponent<NotificationsManager>();
    managers->AddComponent<PlacedPouredPiecesOfSoilManager>()->Obj = PouredMarkerTemplate();
    managers->AddComponent<PlacedLampsManager>();
    managers->AddComponent<PlacedObjectsManager>();
}

}  // namespace

SoilRoadPlaces SoilRoadPlacesAt(Vector3 home) {
    SoilRoadPlaces p;
    p.home = home;
    // Ahead of the parked loader (at home - 12 m on z): the marker 9 m ahead, the soil of the
    // first load beyond it, the processor a little to the right of where a full bucket comes out
    // of the soil (the way straight ahead stays open).
    p.digPlace = home + Vector3{-5, 0, -3};
    p.processor = home + Vector3{-1, 0, 15};
    p.processorYaw = 0;
    return p;
}

void BuildSoilRoad(Scene& s, LoaderParts& loader, const SoilRoadPlaces& places) {
    TutorialManager* tutorial = nullptr;
    BuildManagers(s, tutorial);
    OrdersUi ui = BuildOrdersUi(s, *tutorial);
    s.Find("SoilRoadManagers")->GetComponent<NotificationsManager>()->notificationPanelScript = ui.banner;

    SoilLook look = BuildSoilLook(s);
    OreProcessor processor = BuildOreProcessor(s, places.processor, places.processorYaw, look);
    tutorial->arrowObj = BuildDigMarker(s, places.digPlace);
    tutorial->arrowObjAboveTheGrizzlyScreen = processor.arrow;
    tutorial->spriteAboveGrizzlyScreen = processor.sprite;
    BuildOreAreas(s, places.home, places);

    if (!loader.bucket || !loader.vehicle) return;
    Ref<VehicleController> vehicle(loader.vehicle);
    BucketRigOptions options;
    options.isMovingForward = [vehicle] { return vehicle && vehicle->IsMovingForward(); };
    // The loader's bucket: floor at y -0.5 from z -0.2 to 1.0, 2.6 m wide, the lip at (0, -0.45, 1.1).
    options.floorCentre = {0, -0.44f, 0.4f};
    options.heapWidth = 2.3f;
    options.heapDepth = 1.0f;
    options.heapHeight = 1.0f;  // a full heap mounds above the bucket's sides
    options.cuttingEdge = {0, -0.5f, 1.05f};
    BucketRig rig = AttachBucketRig(s, *loader.bucket, look, options);
    auto* limiter = loader.root->AddComponent<DiggingSpeedLimiter>();
    limiter->vehicle = loader.vehicle;
    limiter->digger = rig.digger;
    loader.vehicle->diggingSpeed = BucketTuning::kDiggingSpeed;
}

}  // namespace loam::content
