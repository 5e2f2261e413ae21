#pragma once
// The Bullet world behind PhysicsWorld, and the bookkeeping that ties Bullet objects to
// components. Only engine/physics (and its tests and benchmarks) include this.
//
// Every enabled collider has a ColliderProxy (its Bullet shape, built at the object's scale).
// Every simulated object is a BodyProxy owning one btRigidBody: either a Rigidbody with the
// colliders of its subtree as children (a compound shape, or the single shape itself when the
// only collider sits on the body's own object without an offset), or one standalone collider
// (static, or a trigger, or a character controller). btCollisionObject user pointers point at the
// BodyProxy; shape user pointers at the ColliderProxy.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace loam {
class Collider;
class CharacterController;
class Component;
class Rigidbody;
class Transform;
}  // namespace loam

namespace loam::internal {

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 builtScale{1, 1, 1};
    BodyProxy* body = nullptr;  // null while refused (a mesh under a dynamic body)
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;        // null for a standalone collider
    ColliderProxy* standalone = nullptr;   // the collider of a standalone body
    std::vector<ColliderProxy*> children;  // a rigid body's colliders, in creation order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
    uint64_t poseStamp = 0;
    bool wasActive = false;
    Vector3 velocityBeforeStep;  // for the relative velocity of contacts (dynamic bodies)
};

// Called by the world at each step after the pose sync and before Bullet steps, while bodies
// may still be changed (the vehicle's wheels apply their forces here).
class StepHook {
public:
    virtual ~StepHook() = default;
    virtual void BeforeStep(float dt) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    bool locked() const { return locked_; }

    // Structure (components call these from OnEnable / OnDisable / setters).
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void RebuildRigidbody(Rigidbody& rb);
    static Rigidbody* RigidbodyOf(const ColliderProxy& p);
    static btRigidBody* ObjectOf(const Rigidbody& rb);

    // The fixed step (see PhysicsWorld.h for the phases).
    void Step(float dt);
    // Hooks run in the order they were added; a hook removes itself before it goes away.
    void AddStepHook(StepHook& hook);
    void RemoveStepHook(StepHook& hook);
    // Runs the hooks alone, as the step does before Bullet steps (for measuring them).
    void RunStepHooks(float dt);
    void SyncTransforms();

    // Queries (see Physics.h).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
                 RaycastHit* hit);
    // Exact sphere overlap without Bullet's narrow phase for the common shapes (spheres, boxes,
    // capsules, meshes); falls back to Overlap for anything else.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, LayerMask mask, QueryTriggers triggers,
                                         bool firstOnly);
    std::vector<Collider*> Overlap(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                                   QueryTriggers triggers, bool firstOnly);

    // Character controller: moves its capsule from its object's position by `motion` and returns
    // the new object position; `flags` receives the CollisionFlags of the move.
    Vector3 MoveCharacter(CharacterController& cc, Vector3 motion, uint8_t& flags);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

private:
    struct SweepHit {
        bool hit = false;
        float fraction = 1;
        btVector3 normal{0, 0, 0};
    };
    struct PairContacts {
        Collider* a;
        Collider* b;
        std::vector<ContactPoint> points;  // as seen from a: normals point from b towards a
    };

    bool RefuseWhileLocked(const Component& c, const char* what, std::function<void()> later);
    void Attach(ColliderProxy& p);
    void Detach(ColliderProxy& p);
    void CreateObject(BodyProxy& b);
    void RemoveObject(BodyProxy& b);
    void DestroyBody(BodyProxy& b);
    void BuildShape(ColliderProxy& p);
    void WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax);
    // Drops the cached algorithms of the broadphase pairs of `self` and wakes the sleeping
    // dynamic bodies among them.
    void CleanPairsAndWake(btCollisionObject& self);
    Rigidbody* OwnerRigidbody(const Collider& c, const Rigidbody* excluded) const;
    btTransform BodyPose(const BodyProxy& b) const;
    Transform& OwnerTransform(const BodyProxy& b) const;
    static Collider* ResolveCollider(const BodyProxy& b, const btCollisionShape* shape, int index);
    void WriteBackDynamicPoses();
    void CollectContacts(std::vector<PairContacts>& begins);
    void DeliverContacts(std::vector<PairContacts>& begins);
    SweepHit Sweep(const btConvexShape& shape, const btCollisionObject* self, const btVector3& from,
                   const btVector3& to) const;
    btVector3 SurfaceNormalUnder(const btConvexShape& shape, const btCollisionObject* self,
                                 const btVector3& pos, const btVector3& sweepNormal) const;
    btVector3 MoveCharacterOnce(CharacterController& cc, const btConvexShape& shape,
                                const btCollisionObject* self, btVector3 pos, Vector3 motion, bool allowStep,
                                uint8_t& flags) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;  // in the order they joined
    std::vector<std::function<void()>> afterStep_;    // changes refused during the step
    std::vector<StepHook*> stepHooks_;
    std::set<std::pair<uint64_t, uint64_t>> touching_;  // collider pairs touching after the last step
    Vector3 gravity_{0, -9.81f, 0};
    bool locked_ = false;
};

}  // namespace loam::internal
