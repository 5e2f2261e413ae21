#pragma once
// The wheel loader: a yellow machine on four treaded wheels with a cab, a lift arm and a bucket
// with teeth, built from procedural meshes, with its physics (a dynamic chassis on ray-cast
// wheels, a kinematic arm and bucket that push soil pieces and carry them).
//
// Object tree (names are stable: game code and scripts find the parts by them):
//   WheelLoader            Rigidbody (chassis), VehicleController; chassis colliders below it
//     Body, Glass          the chassis model
//     WheelFL/FR/RL/RR     the wheels, drawn turning and steering
//     Arm                  kinematic Rigidbody; turns about its X axis (the lift)
//       Bucket             kinematic Rigidbody; turns about its X axis (the tilt); its Euler x is
//                          the bucket's pitch in the world (positive: tipped forward)
//         BucketFloor, BucketBack, BucketSideL, BucketSideR   its box colliders
//         BucketLip        an empty at the cutting edge (where soil leaves the bucket)
// Every part is on the "Vehicle" layer; the parts share one collision group, so they never push
// each other.
#include "engine/core/Scene.h"
#include "engine/core/Vector.h"

namespace loam {
class Rigidbody;
class VehicleController;
}  // namespace loam

namespace loam::content {

struct LoaderParts {
    GameObject* root = nullptr;
    VehicleController* vehicle = nullptr;
    Rigidbody* chassis = nullptr;
    Transform* arm = nullptr;
    Transform* bucket = nullptr;
    Transform* bucketLip = nullptr;
};

// Height of the chassis's origin (its centre of mass) above flat ground when the machine rests.
inline constexpr float kLoaderRestHeight = 0.98f;
// The collision group shared by the loader's parts.
inline constexpr int kLoaderCollisionGroup = 1;

// Builds the loader standing on flat ground at `ground` (the point under the chassis's centre),
// facing `yawDeg` degrees about the vertical (0: +Z).
LoaderParts BuildLoader(Scene& scene, Vector3 ground, float yawDeg);

}  // namespace loam::content
