/*
 * Supplies recipes for loose soil pieces and for the markers they leave, and places fixed ore
 * areas directly. A template is a function that fills in an empty object, so nothing exists until
 * it is run on one. The piece carries the marker's template with it, and the marker makes a child
 * trigger area with the same layer, tag and manager component that PlaceOreArea uses.
 */
#include "content/SoilPieceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/CustomOreForDiggingAreaManager.h"
#include "game/world/DugOutSoilPieceScript.h"
#include "game/world/PouredPieceOfSoilScript.h"

namespace loam::content {

using namespace loam::game;

namespace {

// A lump rather than a ball: a sphere squashed a little and pushed in and out per vertex.
std::shared_ptr<Mesh> LumpMesh() {
    // Made at the first call and then shared, so every piece draws the same mesh.
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = MeshBuilder::Sphere(kSoilPieceRadius, 10, 7);
        for (auto& p : m->positions) {
            // The factor stays between 0.88 and 1.12. It depends on the position alone, so
            // vertices that share a point move together and the surface does not split there; at x
            // = y = 0 the sine is 0 and the factor is exactly 1.
            const float wobble = 1.0f + 0.12f * std::sin(p.x * 23.0f + p.y * 17.0f) * std::cos(p.z * 19.0f);
            p = Vector3{p.x * wobble, p.y * 0.85f * wobble, p.z * wobble};
        }
        // The normals still describe the round sphere until they are worked out from the moved
        // vertices.
        m->RecalculateNormals();
        m->Changed();
        return m;
    }();
    return mesh;
}

}  // namespace

ObjectTemplate SoilPieceTemplate(const SoilLook& look) {
    // The look is captured by value, so the template keeps its materials and clips alive after the
    // caller's copy is gone.
    return [look](GameObject& go) {
        go.name = "SoilPiece";
        go.layer = LayerMask::kSoilPiece;
        go.AddComponent<SphereCollider>()->SetRadius(kSoilPieceRadius);
        auto* body = go.AddComponent<Rigidbody>();
        body->SetMass(1);
        body->SetDrag(0.2f);
        body->SetAngularDrag(0.5f);
        auto* renderer = go.AddComponent<MeshRenderer>();
        renderer->mesh = LumpMesh();
        // Index 2, the sand material, is the starting look; a list with fewer than three entries
        // gives a null material instead of a read past its end.
        renderer->materials = {look.materials.size() > 2 ? look.materials[2] : nullptr};
        auto* piece = go.AddComponent<DugOutSoilPieceScript>();
        piece->soilPieceMeshRenderer = renderer;
        piece->SoilMaterials = look.materials;
        piece->poofEffect = look.pourDust;
        piece->audioSource = look.sounds;
        piece->sandPouring = look.sandPouring;
        piece->stonesPouring = look.stonesPouring;
        // Reaches the ground a little before the lump does; sees what a piece can rest on.
        piece->checkSphereRadius = kSoilPieceRadius + 0.1f;
        piece->layerMask = LayerMask::FromLayer(LayerMask::kTerrain) |
                           LayerMask::FromLayer(LayerMask::kDefault) |
                           LayerMask::FromLayer(LayerMask::kVehicle);
        piece->pouredPieceOfSoilObj = PouredMarkerTemplate();
    };
}

ObjectTemplate PouredMarkerTemplate() {
    return [](GameObject& go) {
        go.name = "PouredSoilMarker";
        auto* marker = go.AddComponent<PouredPieceOfSoilScript>();
        // The sphere straddles the ground under a piece that poured within its check reach.
        marker->checkRadius = 0.45f;
        // Centred 0.3 below the marker with radius 0.45, the sphere reaches from 0.75 below it to
        // 0.15 above.
        marker->checkRadiusPosition = {0, -0.3f, 0};
        // The area is a child because it needs its own layer and tag, and this way it moves with
        // the marker.
        GameObject* area = go.scene().CreateObject("PouredOreArea", &go.transform());
        area->layer = kOreAreaLayer;
        area->tag = Tags::kCustomOreArea;
        auto* box = area->AddComponent<BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({1.6f, 1.2f, 1.6f});
        // At 1.2 high and centred 0.4 down, the box covers from 1.0 below the marker to 0.2 above.
        box->SetCenter({0, -0.4f, 0});
        marker->oreForDiggingAreaManager = area->AddComponent<CustomOreForDiggingAreaManager>();
    };
}

// The ore type arrives as a plain int and is cast unchecked, so the caller must pass a valid
// OreType value.
GameObject* PlaceOreArea(Scene& scene, const char* name, Vector3 centre, Vector3 size, int oreType) {
    GameObject* go = scene.CreateObject(name);
    go->layer = kOreAreaLayer;
    go->tag = Tags::kCustomOreArea;
    go->transform().SetPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    // A trigger reports overlaps without pushing bodies away, so soil and vehicles can pass
    // through the area.
    box->SetTrigger(true);
    box->SetSize(size);
    go->AddComponent<CustomOreForDiggingAreaManager>()->oreType = static_cast<OreType>(oreType);
    return go;
}

}  // namespace loam::content
