/*
 * Builds a drivable wheel loader out of boxes and cylinders: meshes to see, separate simple
 * colliders to touch, and a tuned VehicleController on the root. BuildLoader makes the root with
 * its body, then the wheels, then the arm, which builds the bucket as its child so that the bucket
 * follows each arm movement. The shared constants place meshes, colliders and pivots alike.
 * LoaderParts collects pointers to the pieces, and the controller receives the arm and bucket
 * transforms last, once they exist.
 */
#include "content/LoaderBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/MeshAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace loam::content {
namespace {

constexpr Color kPaint{0.96f, 0.7f, 0.08f, 1};
constexpr Color kPaintDark{0.78f, 0.55f, 0.05f, 1};
constexpr Color kRubber{0.07f, 0.07f, 0.08f, 1};
constexpr Color kSteel{0.34f, 0.35f, 0.37f, 1};
constexpr Color kBlack{0.11f, 0.11f, 0.12f, 1};
constexpr Color kGlass{0.55f, 0.75f, 0.9f, 0.35f};
constexpr Color kTailLight{0.85f, 0.08f, 0.05f, 1};
constexpr Color kHeadLight{0.95f, 0.95f, 0.85f, 1};
constexpr Color kBeacon{1.0f, 0.55f, 0.05f, 1};

// The chassis frame: origin at the centre of mass, ground 0.98 m below it.
constexpr float kWheelRadius = 0.75f;
constexpr float kWheelWidth = 0.62f;
constexpr float kTrack = 1.1f;  // half the distance between the left and right wheels
constexpr float kAxle = 1.5f;   // half the wheelbase
constexpr float kConnectionY = 0.15f;
constexpr Vector3 kArmPivot{0, 1.3f, 0.9f};
// The meshes and colliders of the arm are both derived from this point, so moving it changes the
// beams' length and slope with it.
constexpr Vector3 kBucketPivot{0, -1.45f, 2.55f};  // in the arm's frame

// Gives all painted parts one material. The static pointer is weak, so the material lives only as
// long as something uses it, and a later call makes a new one. It is white because the colours
// come from the meshes.
std::shared_ptr<Material> PaintMaterial() {
    static std::weak_ptr<Material> shared;
    if (auto m = shared.lock()) return m;
    auto m = Material::Make(Color::white());
    m->name = "LoaderPaint";
    shared = m;
    return m;
}

// Creates each piece on the vehicle layer. Tune leaves that layer out of the ground mask, so a
// piece made without it could be taken for ground by the loader's own wheels.
GameObject* Part(Scene& s, const char* name, Transform* parent, Vector3 localPosition = {}) {
    GameObject* go = s.CreateObject(name, parent);
    go->layer = LayerMask::kVehicle;
    go->transform().SetLocalPosition(localPosition);
    return go;
}

void Draw(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = PaintMaterial()) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->materials = {std::move(material)};
}

// Each collider gets a child object of its own, so it can be shifted and tilted without turning
// the mesh or the body it belongs to.
BoxCollider* Box(Scene& s, const char* name, Transform* parent, Vector3 centre, Vector3 size,
                 Vector3 euler = {}) {
    GameObject* go = Part(s, name, parent, centre);
    go->transform().SetLocalRotation(Quaternion::Euler(euler));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// All opaque bodywork goes into one mesh, drawn with one material; the colour is given box by box.
// Positions are in the chassis frame, with z forward. These shapes are only seen: contact is
// handled by the two boxes in BuildLoader.
std::shared_ptr<Mesh> BodyMesh() {
    MeshAssembly m;
    m.Box({1.5f, 0.7f, 2.1f}, {0, -0.05f, 1.35f}, kPaint);        // front frame
    m.Box({0.9f, 0.55f, 0.7f}, {0, -0.1f, 0.15f}, kSteel);        // articulation
    m.Box({1.9f, 1.1f, 2.5f}, {0, 0.25f, -1.45f}, kPaint);        // engine hood
    m.Box({1.7f, 0.08f, 2.2f}, {0, 0.83f, -1.5f}, kPaintDark);    // hood top
    m.Box({1.5f, 0.55f, 0.06f}, {0, 0.3f, -2.71f}, kBlack);       // radiator grille
    m.Box({2.0f, 0.6f, 0.45f}, {0, -0.15f, -2.85f}, kPaintDark);  // counterweight
    m.Box({1.6f, 0.4f, 1.5f}, {0, 0.98f, -0.2f}, kPaint);         // cab base
    for (float x : {-0.76f, 0.76f})
        for (float z : {-0.9f, 0.5f})
            m.Box({0.1f, 1.3f, 0.1f}, {x, 1.8f, z}, kBlack);                       // cab posts
    m.Box({1.75f, 0.14f, 1.75f}, {0, 2.5f, -0.2f}, kPaint);                        // roof
    m.Box({1.2f, 0.1f, 0.14f}, {0, 2.4f, 0.66f}, kBlack);                          // light bar
    m.Add(*MeshBuilder::Cylinder(0.07f, 0.8f, 12), kBlack, {0.6f, 1.15f, -2.1f});  // exhaust
    for (float x : {-0.78f, 0.78f}) {
        m.Box({0.22f, 0.14f, 0.05f}, {x, 0.62f, -2.72f}, kTailLight);       // tail lights
        m.Box({0.2f, 0.14f, 0.08f}, {x * 0.75f, 2.4f, 0.74f}, kHeadLight);  // work lights
    }
    m.Add(*MeshBuilder::Cylinder(0.1f, 0.16f, 12), kBeacon, {-0.6f, 2.65f, -0.8f});  // beacon
    m.Box({0.5f, 0.06f, 0.25f}, {-0.95f, 0.35f, 0.1f}, kBlack);                      // cab steps
    m.Box({0.5f, 0.06f, 0.25f}, {-0.95f, 0.7f, 0.1f}, kBlack);
    for (float x : {-kTrack, kTrack})
        for (float z : {-kAxle, kAxle}) {
            m.Box({0.74f, 0.08f, 1.5f}, {x, 0.55f, z}, kPaint);  // fenders
            // The upright plate closes the fender at the end away from the middle of the machine:
            // z = 2.25 at the front axle and -2.25 at the rear. The 0.75 is half the fender's
            // length.
            m.Box({0.74f, 0.4f, 0.08f}, {x, 0.35f, z + (z > 0 ? 0.75f : -0.75f)}, kPaint);
        }
    for (float x : {-0.7f, 0.7f})
        m.Box({0.26f, 1.0f, 0.55f}, {x, 0.85f, kArmPivot.z - 0.05f}, kPaint);  // arm towers
    m.CylinderX(0.13f, 1.75f, kArmPivot, kSteel);                              // arm pin
    return m.Build("LoaderBody");
}

// White here, because the tint and transparency come from the glass material.
std::shared_ptr<Mesh> GlassMesh() {
    MeshAssembly m;
    m.Box({1.44f, 1.22f, 1.32f}, {0, 1.8f, -0.2f}, Color::white());
    return m.Build("LoaderGlass");
}

std::shared_ptr<Mesh> WheelMesh() {
    MeshAssembly m;
    m.CylinderX(kWheelRadius - 0.05f, kWheelWidth, {}, kRubber, 28);
    // Rim and hub are each a little wider than the tyre, 0.65 and 0.72 against 0.62, so they stand
    // out of its side instead of sharing a face with it.
    m.CylinderX(0.44f, kWheelWidth + 0.03f, {}, kPaint, 20);
    m.CylinderX(0.16f, kWheelWidth + 0.1f, {}, kSteel, 12);
    // Chevron lugs: two rows, offset by half a pitch.
    constexpr int kLugs = 18;
    for (int i = 0; i < kLugs; ++i) {
        for (int side = 0; side < 2; ++side) {
            // Eighteen lugs stand 20° apart and the second row is turned by half of that: the
            // first pair lies at 0° and 10°. The same angle is used as the box's pitch, which
            // turns its thin side outwards from the axle.
            const float a = (i + 0.5f * side) * 360.0f / kLugs;
            const float rad = a * Mathf::Deg2Rad;
            const float x = side == 0 ? -0.15f : 0.15f;
            const float r = kWheelRadius - 0.03f;
            m.Box({0.3f, 0.1f, 0.16f}, {x, std::cos(rad) * r, std::sin(rad) * r}, kRubber,
                  {a, side == 0 ? 18.0f : -18.0f, 0});
        }
    }
    return m.Build("LoaderWheel");
}

// The arm's origin is its pivot, and the beams run from there to the bucket pin.
std::shared_ptr<Mesh> ArmMesh() {
    MeshAssembly m;
    const float length = kBucketPivot.magnitude();
    // For the pin at 1.45 down and 2.55 forward this gives a beam about 2.93 long, tipped down by
    // about 29.6°. The minus sign makes a pin below the pivot a positive pitch.
    const float pitch = std::atan2(-kBucketPivot.y, kBucketPivot.z) * Mathf::Rad2Deg;
    for (float x : {-0.7f, 0.7f})
        m.Box({0.22f, 0.38f, length + 0.2f}, {x, kBucketPivot.y * 0.5f, kBucketPivot.z * 0.5f}, kPaint,
              {pitch, 0, 0});
    m.CylinderX(0.13f, 1.5f, kBucketPivot * 0.55f, kPaintDark);  // cross tube
    m.CylinderX(0.1f, 1.7f, kBucketPivot, kSteel);               // bucket pin
    // The lift cylinders, from under the towers along the beams.
    for (float x : {-0.45f, 0.45f})
        m.Add(*MeshBuilder::Cylinder(0.09f, 1.6f, 12), kSteel, {x, -0.55f, 0.75f},
              Quaternion::Euler(pitch + 90, 0, 0));
    return m.Build("LoaderArm");
}

std::shared_ptr<Mesh> BucketMesh() {
    MeshAssembly m;
    m.Box({2.6f, 0.08f, 1.15f}, {0, -0.5f, 0.38f}, kPaint);    // floor
    m.Box({2.6f, 1.0f, 0.08f}, {0, 0.0f, -0.2f}, kPaint);      // back
    m.Box({2.6f, 0.1f, 0.4f}, {0, 0.5f, -0.02f}, kPaintDark);  // top lip
    for (float x : {-1.3f, 1.3f})
        m.Box({0.08f, 1.0f, 1.2f}, {x, 0.0f, 0.38f}, kPaint, {-12, 0, 0});  // sides
    m.Box({2.64f, 0.06f, 0.12f}, {0, -0.5f, 0.98f}, kSteel);                // cutting edge
    // Seven teeth at steps of 0.36, from -1.08 to 1.08, so the row is centred on the bucket.
    for (int i = 0; i < 7; ++i)
        m.Box({0.12f, 0.07f, 0.24f}, {-1.08f + i * 0.36f, -0.5f, 1.12f}, kSteel);  // teeth
    for (float x : {-0.7f, 0.7f})
        m.Box({0.3f, 0.5f, 0.24f}, {x, 0.05f, -0.32f}, kSteel);  // mount brackets
    return m.Build("LoaderBucket");
}

// Indices 0 and 1 are the front wheels and even ones are on the left, in the order of the names.
// One mesh serves all four. Each visual starts at its suspension's connection point, and the
// controller gets its transform.
void BuildWheels(Scene& s, GameObject* root, VehicleController* v) {
    static const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const std::shared_ptr<Mesh> mesh = WheelMesh();
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const float x = (i % 2 == 0) ? -kTrack : kTrack;
        const Vector3 connection{x, kConnectionY, front ? kAxle : -kAxle};
        GameObject* wheel = Part(s, names[i], &root->transform(), connection);
        Draw(wheel, mesh);
        VehicleWheel w;
        w.connection = connection;
        w.radius = kWheelRadius;
        w.steer = front ? 1.0f : -1.0f;  // front and rear turn opposite ways, as a bending frame does
        w.driven = true;
        w.visual = &wheel->transform();
        v->wheels.push_back(w);
    }
}

Transform* BuildBucket(Scene& s, Transform* arm, LoaderParts& parts) {
    GameObject* bucket = Part(s, "Bucket", arm, kBucketPivot);
    Draw(bucket, BucketMesh());
    auto* rb = bucket->AddComponent<Rigidbody>();
    // Kinematic, so loads and impacts do not push the bucket about; it goes where its transform is
    // put. It shares one collision group with the arm and the chassis, and a further body added to
    // the machine belongs there too.
    rb->SetKinematic(true);
    rb->SetCollisionGroup(kLoaderCollisionGroup);
    Transform* t = &bucket->transform();
    // Four thin boxes instead of one solid block leave the top and front open, so things can lie
    // inside the bucket. The sides are tilted by the same 12° as in the mesh.
    Box(s, "BucketFloor", t, {0, -0.5f, 0.42f}, {2.6f, 0.12f, 1.2f});
    Box(s, "BucketBack", t, {0, 0, -0.2f}, {2.6f, 1.0f, 0.12f});
    Box(s, "BucketSideL", t, {-1.3f, 0, 0.38f}, {0.1f, 1.0f, 1.2f}, {-12, 0, 0});
    Box(s, "BucketSideR", t, {1.3f, 0, 0.38f}, {0.1f, 1.0f, 1.2f}, {-12, 0, 0});
    // An empty marker without mesh or collider, just ahead of the floor collider, which ends at z
    // = 1.02.
    parts.bucketLip = &Part(s, "BucketLip", t, {0, -0.45f, 1.1f})->transform();
    return t;
}

Transform* BuildArm(Scene& s, GameObject* root, LoaderParts& parts) {
    GameObject* arm = Part(s, "Arm", &root->transform(), kArmPivot);
    Draw(arm, ArmMesh());
    auto* rb = arm->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    rb->SetCollisionGroup(kLoaderCollisionGroup);
    // The same length and slope as in ArmMesh. The collider leaves out the extra 0.2, so it ends
    // at the pins; a change to one calculation has to be made in the other.
    const float length = kBucketPivot.magnitude();
    const float pitch = std::atan2(-kBucketPivot.y, kBucketPivot.z) * Mathf::Rad2Deg;
    for (float x : {-0.7f, 0.7f})
        Box(s, x < 0 ? "ArmBeamL" : "ArmBeamR", &arm->transform(),
            {x, kBucketPivot.y * 0.5f, kBucketPivot.z * 0.5f}, {0.22f, 0.38f, length}, {pitch, 0, 0});
    parts.bucket = BuildBucket(s, &arm->transform(), parts);
    return &arm->transform();
}

// Holds the handling values for a loader of 6500 kg, the mass set in BuildLoader. The forces only
// make sense against that mass: an engine force of 36000 gives about 5.5 m/s² before losses, so a
// heavier machine needs them raised too.
void Tune(VehicleController& v) {
    v.suspensionRestLength = 0.45f;
    v.suspensionTravel = 0.3f;
    v.suspensionStiffness = 32;
    v.dampingCompression = 3.0f;
    v.dampingRelaxation = 4.0f;
    v.maxSuspensionForce = 70000;  // 6.5 t on four wheels is 16 kN each at rest
    v.frictionSlip = 1.5f;
    v.rollInfluence = 0.15f;
    v.engineForce = 36000;
    v.brakeForce = 50000;
    v.rollingResistance = 3000;
    v.engineBraking = 26000;  // about 4 m/s²: holds it on a 20° slope
    v.parkingBrake = 70000;
    v.topSpeed = 5.6f;
    v.reverseSpeed = 3.0f;
    v.diggingSpeed = 1.6f;
    // Front and rear wheels turn opposite ways, so the centre of the turn lies level with the
    // middle of the machine: at 22° the radius is about 1.5 / tan 22° = 3.7 m, half of what
    // steering one axle would give.
    v.maxSteerAngle = 22;
    v.steerSpeed = 55;
    v.groundMask = LayerMask::FromLayer(LayerMask::kDefault) | LayerMask::FromLayer(LayerMask::kTerrain);
    v.arm.minAngle = -10;
    v.arm.maxAngle = 60;
    v.arm.speed = 22;
    // The starting angle has to lie between the two limits above; the same holds for the bucket.
    v.arm.angle = -4;
    v.bucket.minAngle = -40;
    v.bucket.maxAngle = 85;
    v.bucket.speed = 45;
    v.bucket.angle = -12;
}

}  // namespace

LoaderParts BuildLoader(Scene& s, Vector3 ground, float yawDeg) {
    LoaderParts parts;
    GameObject* root = s.CreateObject("WheelLoader");
    root->layer = LayerMask::kVehicle;
    // The root's origin is the centre of mass, not the underside, so the given ground point is
    // raised by the rest height to set the wheels on the ground.
    root->transform().SetPosition(ground + Vector3{0, kLoaderRestHeight, 0});
    root->transform().SetRotation(Quaternion::Euler(0, yawDeg, 0));
    parts.root = root;

    Transform* t = &root->transform();
    Draw(Part(s, "Body", t), BodyMesh());
    // The glass needs alpha blending, so it gets its own material and its own object apart from
    // the opaque body.
    auto glass = Material::Make(kGlass);
    glass->name = "LoaderGlass";
    glass->blend = BlendMode::Alpha;
    Draw(Part(s, "Glass", t), GlassMesh(), glass);
    // The chassis's shape sits above its origin: the centre of mass stays low.
    Box(s, "ChassisCollider", t, {0, 0.15f, -0.45f}, {1.9f, 1.2f, 5.2f});
    // Spans y from 0.75 to 2.45 and so starts exactly where the chassis box ends (0.15 + 0.6 =
    // 0.75), leaving no gap between them.
    Box(s, "CabCollider", t, {0, 1.6f, -0.2f}, {1.6f, 1.7f, 1.7f});

    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(6500);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.6f);
    rb->SetCollisionGroup(kLoaderCollisionGroup);
    parts.chassis = rb;

    auto* v = root->AddComponent<VehicleController>();
    Tune(*v);
    BuildWheels(s, root, v);
    parts.arm = BuildArm(s, root, parts);
    // Tune has set only the angles and speeds; without these two pivots the controller would have
    // no arm or bucket to turn.
    v->arm.pivot = parts.arm;
    v->bucket.pivot = parts.bucket;
    parts.vehicle = v;
    return parts;
}

}  // namespace loam::content
