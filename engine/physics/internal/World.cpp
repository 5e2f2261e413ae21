/*
 * Keeps a Bullet world in step with the engine's components: colliders and rigid bodies go in
 * through add, remove and rebuild calls, and poses and contact events come out after each step.
 * Structural changes go through CreateObject and RemoveObject, which build a Bullet object from
 * current component state and take it down again. Step copies moved transforms into Bullet, runs
 * the hooks, simulates with the world locked, carries out the changes refused meanwhile, writes
 * dynamic poses back and then delivers new contacts. Pose stamps tell outside moves from the
 * world's own writes. Proxies are held by unique_ptr, so the raw pointers stored in Bullet
 * objects, shapes and components survive growth of the vectors.
 */
#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/GridMeshShape.h"

namespace loam::internal {

namespace {

// Contact points up to this separation (metres) count as touching.
constexpr btScalar kTouchDistance = btScalar(0.01);
// Floor for half extents and radii, so that a zero size or a zero scale still gives Bullet a shape
// with some volume.
constexpr btScalar kMinShapeSize = btScalar(1e-4);

// Only pairs with a dynamic body matter to the simulation (static and kinematic objects never
// push each other), and the parts of one machine (a shared non-zero collision group, kept in the
// object's second user index) never meet; queries do not use the pair cache.
struct PairFilter : btOverlapFilterCallback {
    // User index 0 means "no group", so two ungrouped bodies still meet. With groups 7 and 7 the
    // pair is rejected, with 7 and 0 or 7 and 3 it is kept. CreateObject sets the index on each
    // object before adding it to the world, so the filter can rely on it.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return a->getUserIndex2() == 0 || a->getUserIndex2() != b->getUserIndex2();
    }
};

BodyProxy* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

// Bullet's damping d keeps (1 - d)^dt of the velocity per step; the engine's drag keeps
// 1 / (1 + drag × dt) at the 0.02 s step.
btScalar DampingFromDrag(float drag) {
    // Zero drag leaves the velocity alone, and a negative drag is treated the same way instead of
    // producing a gain.
    if (drag <= 0) return 0;
    constexpr double dt = 0.02;
    // Worked through for drag 1: one step keeps 1 / 1.02 = 0.980, fifty steps make a second, so
    // keep = 0.980^50 ≈ 0.371 and the damping is about 0.629. Bullet then applies 0.371^0.02 ≈
    // 0.980 in a 0.02 s step, which is the engine's figure again.
    const double keep = std::pow(1.0 / (1.0 + drag * dt), 1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keep, 0.0, 1.0));
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A stamp of a transform's world pose: it changes whenever the local pose of the transform or of
// an ancestor changes, or the parent chain does.
uint64_t PoseStamp(const Transform& t) {
    // Mixes the version and the address of each transform up to the root, so order matters and
    // reparenting shows even when version numbers happen to match. Callers only compare stamps for
    // equality; the value itself carries no meaning, and unsigned wraparound is expected.
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h = (h ^ p->version()) * 1099511628211ull;
        h = (h ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    }
    return h;
}

}  // namespace

World::World()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pairFilter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Static objects change only through SyncTransforms, which updates their bounds itself.
    world_->setForceUpdateAllAabbs(false);
}

// Objects leave the world before they are freed, because Bullet's world holds raw pointers to them
// and visits what is left in its own destructor. Bodies go before colliders since their objects
// use the shapes the collider proxies own.
World::~World() {
    for (auto& b : bodies_)
        if (b->object && b->object->isInWorld()) world_->removeRigidBody(b->object.get());
    bodies_.clear();
    colliders_.clear();
    world_.reset();
}

void World::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bodies that opted out of gravity keep zero whatever the world value becomes. Bodies created
    // later pick up the new gravity when they are added to the world.
    for (auto& b : bodies_)
        if (b->rigidbody && !b->rigidbody->useGravity() && b->object)
            b->object->setGravity(btVector3(0, 0, 0));
}

bool World::RefuseWhileLocked(const Component& c, const char* what, std::function<void()> later) {
    // A true result means the caller must return at once: the change is queued, not made. Bullet
    // walks its object and pair arrays during the step, so adding or removing objects then would
    // pull them from under it. The queued function calls the same public method again once the
    // lock is off, and the add and remove versions first recheck the enabled state, which may have
    // flipped in between.
    if (!locked_) return false;
    Log::Error(
        "Physics: {0} of '{1}' ({2}) refused during the physics step; it is carried out after the step", what,
        c.gameObject().name, c.TypeName());
    afterStep_.push_back(std::move(later));
    return true;
}

// ---- Structure -------------------------------------------------------------------------------

Rigidbody* World::OwnerRigidbody(const Collider& c, const Rigidbody* excluded) const {
    // Triggers and character controllers stay standalone even below a rigid body. A null result
    // makes Attach give the collider a body of its own.
    if (c.isTrigger() || c.kind() == ColliderKind::Character) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        // Most objects have none: no list allocated for them (this runs at every collider change,
        // each terrain chunk install among them).
        if (!t->gameObject().GetComponent<Rigidbody>()) continue;
        // The nearest ancestor wins, but only a rigid body that has joined the world (body_ set)
        // counts. AddRigidbody and RemoveRigidbody depend on this: they set or clear body_ first
        // and then let this search decide where the colliders go.
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb != excluded && rb->body_) return rb;
    }
    return nullptr;
}

Rigidbody* World::RigidbodyOf(const ColliderProxy& p) {
    return p.body ? p.body->rigidbody : nullptr;
}

btRigidBody* World::ObjectOf(const Rigidbody& rb) {
    return rb.body_ ? rb.body_->object.get() : nullptr;
}

void World::BuildShape(ColliderProxy& p) {
    Collider& c = *p.collider;
    // Sizes use the absolute scale, so a mirrored object gets a normal shape. builtScale keeps the
    // signed scale, because SyncTransforms compares it with the transform's to notice a change and
    // the mesh grid is prepared with it.
    const Vector3 s = Abs(c.transform().lossyScale());
    p.builtScale = c.transform().lossyScale();
    std::unique_ptr<btCollisionShape> shape;
    auto capsule = [](int axis, btScalar radius, btScalar height) -> std::unique_ptr<btCollisionShape> {
        radius = std::max(radius, kMinShapeSize);
        // The height passed in includes both caps, while Bullet wants only the cylinder between
        // them. Radius 0.5 and height 2 leave a cylinder of 1; radius 0.5 and height 0.8 would
        // give -0.2, which is clamped to 0 and leaves a sphere.
        const btScalar cylinder = std::max(btScalar(0), height - 2 * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    };
    switch (c.kind()) {
        case ColliderKind::Box: {
            const Vector3 half = Vector3::Scale(static_cast<BoxCollider&>(c).size(), s) * 0.5f;
            shape = std::make_unique<btBoxShape>(
                ToBt(Vector3::Max(half, {kMinShapeSize, kMinShapeSize, kMinShapeSize})));
            break;
        }
        case ColliderKind::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale
            // (1, 3, 2) becomes 1.5.
            const float r = static_cast<SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
            shape = std::make_unique<btSphereShape>(std::max(r, kMinShapeSize));
            break;
        }
        case ColliderKind::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            const int a = cap.direction();
            // The two axes across the capsule are the ones after its own, modulo 3. For direction
            // 1, scale (2, 3, 1), radius 0.5 and height 2, across is max(1, 2) = 2, so the radius
            // is 1, the height 6 and the cylinder 4.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            shape = capsule(a, cap.radius() * across, cap.height() * s[a]);
            break;
        }
        case ColliderKind::Character: {
            auto& cc = static_cast<CharacterController&>(c);
            shape = capsule(1, cc.radius() * std::max(s.x, s.z), cc.height() * s.y);
            break;
        }
        case ColliderKind::Mesh: {
            // The prepared grid as it is; a scale change since it was prepared rebuilds it here.
            auto& mc = static_cast<MeshCollider&>(c);
            if (!(mc.shape_->scale() == p.builtScale))
                mc.shape_ = MeshCollider::Prepare(mc.shape_->mesh(), p.builtScale);
            shape = std::make_unique<GridMeshShape>(mc.shape_);
            break;
        }
    }
    // ResolveCollider goes from a Bullet shape back to its collider through this pointer, so it
    // must be set on each newly built shape. Assigning p.shape below frees the previous shape; a
    // Bullet object that still uses it must be removed first, or the old shape kept alive until it
    // is swapped.
    shape->setUserPointer(&p);
    p.shape = std::move(shape);
}

// Relies on a body having either a rigid body or a standalone collider; the children of a rigid
// body never supply its pose.
Transform& World::OwnerTransform(const BodyProxy& b) const {
    return b.rigidbody ? b.rigidbody->transform() : b.standalone->collider->transform();
}

btTransform World::BodyPose(const BodyProxy& b) const {
    // A rigid body's object sits at the transform's own position; collider offsets are baked into
    // the compound instead. A standalone body has no compound, so the collider's scaled centre
    // goes into the pose: centre (0, 1, 0) under scale 2 lifts the object by 2.
    if (b.rigidbody) return ToBt(b.rigidbody->transform().position(), b.rigidbody->transform().rotation());
    const Collider& c = *b.standalone->collider;
    const Transform& t = c.transform();
    const Vector3 offset = Vector3::Scale(c.center(), t.lossyScale());
    // A character capsule stays upright however its object is turned, so the rotation touches
    // neither the shape nor the offset.
    if (c.kind() == ColliderKind::Character) return ToBt(t.position() + offset, Quaternion::identity());
    return ToBt(t.position() + t.rotation() * offset, t.rotation());
}

// Expects b to hold no live object: callers either pass a new body or run RemoveObject first. The
// shapes of its colliders must already be built. Pose, mass, flags and velocities are read afresh
// from the components, which is why a rebuild is enough to apply any of these settings.
void World::CreateObject(BodyProxy& b) {
    Rigidbody* rb = b.rigidbody;
    const bool dynamic = rb && !rb->isKinematic();
    btCollisionShape* shape = nullptr;
    b.compound.reset();
    if (b.standalone) {
        shape = b.standalone->shape.get();
    } else {
        std::vector<ColliderProxy*> parts;
        for (ColliderProxy* p : b.children) {
            // The mesh is left out of this object but stays in b.children, so it is picked up when
            // the body is rebuilt as kinematic.
            if (dynamic && p->collider->kind() == ColliderKind::Mesh) {
                Log::Warning(
                    "Physics: the MeshCollider of '{0}' cannot be part of the dynamic body '{1}'; it is left "
                    "out",
                    p->collider->gameObject().name, rb->gameObject().name);
                continue;
            }
            parts.push_back(p);
        }
        const Collider* only = parts.size() == 1 ? parts[0]->collider : nullptr;
        // A lone collider can serve as the body's shape directly only if its frame is the body's
        // frame: same object and no centre offset. Otherwise a compound is needed to carry the
        // offset, even for one part. The compound's bounding tree is switched on above eight
        // parts.
        if (only && &only->gameObject() == &rb->gameObject() && only->center() == Vector3::zero()) {
            shape = parts[0]->shape.get();
        } else {
            b.compound = std::make_unique<btCompoundShape>(parts.size() > 8);
            const Transform& rt = rb->transform();
            const Quaternion inv = Quaternion::Inverse(rt.rotation());
            for (ColliderProxy* p : parts) {
                const Transform& ct = p->collider->transform();
                const Vector3 centre =
                    ct.position() + ct.rotation() * Vector3::Scale(p->collider->center(), ct.lossyScale());
                // The child pose is expressed in the body's frame. With the body at (5, 0, 0)
                // turned 180° about y and a part centred at (7, 0, 0), the difference (2, 0, 0)
                // turns back into a local (-2, 0, 0).
                b.compound->addChildShape(ToBt(inv * (centre - rt.position()), inv * ct.rotation()),
                                          p->shape.get());
            }
            shape = b.compound.get();
        }
    }

    // Bullet treats mass 0 as immovable, so kinematic and standalone objects need neither inertia
    // nor damping.
    const btScalar mass = dynamic ? rb->mass() : 0;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyPose(b);
    if (dynamic) {
        info.m_linearDamping = DampingFromDrag(rb->drag());
        info.m_angularDamping = DampingFromDrag(rb->angularDrag());
    }
    b.object = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *b.object;
    o.setUserPointer(&b);
    o.setUserIndex2(rb ? rb->collisionGroup() : 0);
    const Collider* standalone = b.standalone ? b.standalone->collider : nullptr;
    const bool kinematic =
        (rb && rb->isKinematic()) ||
        (standalone && (standalone->isTrigger() || standalone->kind() == ColliderKind::Character));
    int flags = o.getCollisionFlags();
    // Triggers and character controllers are kinematic because they are moved by their transforms.
    // They must not fall asleep, since Bullet skips sleeping objects when it derives kinematic
    // velocities.
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setActivationState(DISABLE_DEACTIVATION);
    } else if (!dynamic) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    // CollectContacts skips objects without contact response, so a trigger yields no contact
    // events.
    if (standalone && standalone->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (dynamic) {
        if (!rb->useGravity()) o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb->continuousCollision()) {
            btVector3 mn, mx;
            shape->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 half = (mx - mn) * btScalar(0.5);
            // The thinnest half extent sets the sweep. A lone box of 0.2 × 1 × 1 gives 0.1: moving
            // more than 0.1 in one step turns on the swept test with a sphere of radius 0.09,
            // which fits inside the box.
            const btScalar smallest = std::max(std::min({half.x(), half.y(), half.z()}), kMinShapeSize);
            o.setCcdMotionThreshold(smallest);
            o.setCcdSweptSphereRadius(smallest * btScalar(0.9));
        }
        // Restores the motion RemoveObject saved, so a rebuild in mid-flight does not stop the
        // body. The component holds angular velocity in degrees per second, Bullet in radians.
        o.setLinearVelocity(ToBt(rb->velocity_));
        o.setAngularVelocity(ToBt(rb->angularVelocity_ * Mathf::Deg2Rad));
    }
    const int layer = OwnerTransform(b).gameObject().layer;
    // PairFilter replaces Bullet's own group and mask test, so the layer bit stored here does not
    // decide which bodies collide.
    world_->addRigidBody(&o, static_cast<int>(LayerMask::FromLayer(layer).value), -1);
    if (dynamic && !rb->useGravity()) o.setGravity(btVector3(0, 0, 0));
    b.poseStamp = PoseStamp(OwnerTransform(b));
    b.wasActive = o.isActive();
    // A static or kinematic object that appears or changes next to sleeping bodies may touch or
    // support them, so they are woken to react to it.
    if (!dynamic) {
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        WakeBodiesIn(mn, mx);
    }
}

void World::RemoveObject(BodyProxy& b) {
    if (!b.object) return;
    btRigidBody& o = *b.object;
    // The object is about to be destroyed, so its velocities move to the component, from where
    // CreateObject takes them back.
    if (b.rigidbody && !b.rigidbody->isKinematic()) {
        b.rigidbody->velocity_ = FromBt(o.getLinearVelocity());
        b.rigidbody->angularVelocity_ = FromBt(o.getAngularVelocity()) * Mathf::Rad2Deg;
    }
    // The bounds are read while the object still exists; they are needed after it has gone, to
    // find its neighbours.
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    world_->removeRigidBody(&o);
    // The object refers to the compound, so it is freed first.
    b.object.reset();
    b.compound.reset();
    // Bodies resting on what went away must not hang in the air asleep.
    WakeBodiesIn(mn, mx);
}

void World::WakeBodiesIn(const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
            return true;
        }
    } waker;
    // The box grows by 0.02 on each side, so bounds from 0 to 1 are searched from -0.02 to 1.02.
    // Bodies resting with a small gap are found too.
    const btVector3 pad(kTouchDistance * 2, kTouchDistance * 2, kTouchDistance * 2);
    broadphase_->aabbTest(aabbMin - pad, aabbMax + pad, waker);
}

void World::CleanPairsAndWake(btCollisionObject& self) {
    // Bodies resting on the object have a pair with it (their boxes overlap, asleep or not), and
    // so do those its box has just grown over (updateSingleAabb adds their pairs at once). One
    // pass over the pair array (contiguous, 32 bytes a pair) finds them; Bullet's
    // cleanProxyFromPairs does the same through a callback per pair, several times slower.
    const btBroadphaseProxy* handle = self.getBroadphaseHandle();
    btOverlappingPairCache* cache = world_->getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const btBroadphaseProxy* other = pair.m_pProxy0 == handle   ? pair.m_pProxy1
                                         : pair.m_pProxy1 == handle ? pair.m_pProxy0
                                                                    : nullptr;
        if (!other) continue;
        // Cleaning frees the pair's algorithm and manifold without shrinking the array, so the
        // index loop stays valid. The next step builds new contacts against the current shape.
        cache->cleanOverlappingPair(pair, dispatcher_.get());  // keeps the pair in the array
        auto* o = static_cast<btCollisionObject*>(other->m_clientObject);
        if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
    }
}

void World::DestroyBody(BodyProxy& b) {
    // After this b is gone. Callers clear the collider's or rigid body's pointer to it beforehand,
    // so nothing keeps a dangling body. Erasing rather than swapping keeps the order in which
    // bodies joined.
    RemoveObject(b);
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&b](auto& p) { return p.get() == &b; });
    if (it != bodies_.end()) bodies_.erase(it);
}

void World::Attach(ColliderProxy& p) {
    Collider& c = *p.collider;
    // Joining a rigid body rebuilds its whole object, because the choice of shape, the compound
    // and the inertia all depend on the set of children.
    if (Rigidbody* rb = OwnerRigidbody(c, nullptr)) {
        BodyProxy& b = *rb->body_;
        RemoveObject(b);
        // Keeps the children in creation order whatever the order of enabling: index 5 joining 3
        // and 9 lands between them.
        auto at = std::lower_bound(b.children.begin(), b.children.end(), &p, [](auto* x, auto* y) {
            return x->collider->creationIndex() < y->collider->creationIndex();
        });
        b.children.insert(at, &p);
        p.body = &b;
        CreateObject(b);
        return;
    }
    auto body = std::make_unique<BodyProxy>();
    body->standalone = &p;
    p.body = body.get();
    bodies_.push_back(std::move(body));
    CreateObject(*p.body);
}

void World::Detach(ColliderProxy& p) {
    BodyProxy* b = p.body;
    if (!b) return;
    // Cleared first, as DestroyBody below frees the body it points to. Once Detach returns no
    // Bullet object uses p's shape, so the caller may replace or free it.
    p.body = nullptr;
    if (b->standalone == &p) {
        DestroyBody(*b);
        return;
    }
    RemoveObject(*b);
    std::erase(b->children, &p);
    CreateObject(*b);
}

void World::AddCollider(Collider& c) {
    // Calling this for a collider already in the world does nothing, and RemoveCollider is equally
    // harmless for one that is not.
    if (c.proxy_) return;
    if (RefuseWhileLocked(c, "adding the collider", [this, &c] {
            if (c.isActiveAndEnabled()) AddCollider(c);
        }))
        return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &c;
    ColliderProxy& p = *proxy;
    colliders_.push_back(std::move(proxy));
    c.proxy_ = &p;
    BuildShape(p);
    Attach(p);
}

void World::RemoveCollider(Collider& c) {
    if (!c.proxy_) return;
    if (RefuseWhileLocked(c, "removing the collider", [this, &c] {
            if (!c.isActiveAndEnabled()) RemoveCollider(c);
        }))
        return;
    ColliderProxy* p = c.proxy_;
    // Detach must come before the erase below, which frees the shape the body's object is using.
    Detach(*p);
    c.proxy_ = nullptr;
    std::erase_if(colliders_, [p](auto& x) { return x.get() == p; });
}

void World::RebuildCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    if (RefuseWhileLocked(c, "changing the collider", [this, &c] { RebuildCollider(c); })) return;
    BodyProxy* b = p->body;
    // A collider that was standalone and still has no owning rigid body keeps its body. One that
    // belongs to a rigid body, or now should, such as a trigger turned solid under one, goes
    // through Detach and Attach at the end.
    if (b && b->standalone == p && !OwnerRigidbody(c, nullptr)) {
        // True when the trigger setting has not changed. If it has, the collision flags differ and
        // the object is recreated further down.
        if (b->object && b->object->hasContactResponse() == !c.isTrigger()) {
            // The terrain's mesh replacement: swap the shape of the object in place (no broadphase
            // removal), drop the cached algorithms of its pairs (their manifolds hold points on the
            // old triangles) and wake the bodies of those pairs.
            btRigidBody& o = *b->object;
            const btBroadphaseProxy* handle = o.getBroadphaseHandle();
            const btVector3 mn = handle->m_aabbMin, mx = handle->m_aabbMax;
            // The object still points at the old shape until setCollisionShape, so it is kept
            // alive here to the end of the block.
            std::unique_ptr<btCollisionShape> old = std::move(p->shape);
            BuildShape(*p);
            o.setCollisionShape(p->shape.get());
            o.setWorldTransform(BodyPose(*b));
            o.setInterpolationWorldTransform(o.getWorldTransform());
            // A static object's broadphase box may stay larger than its shape (it only makes pair
            // candidates): keeping it while it still holds the new shape, as it does for most
            // digs into a chunk, saves Bullet's tree update and its search for new pairs.
            btVector3 nmn, nmx;
            p->shape->getAabb(o.getWorldTransform(), nmn, nmx);
            const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                      gContactBreakingThreshold);
            // Bullet grows an object's broadphase box by this threshold when it updates it, so the
            // new bounds are grown likewise before comparing. With a threshold of 0.02, a new
            // extent of ±7 becomes ±7.02 and fits a stored ±8.02; ±9 does not and forces the
            // update.
            nmn -= threshold;
            nmx += threshold;
            const bool inside = nmn.x() >= mn.x() && nmn.y() >= mn.y() && nmn.z() >= mn.z() &&
                                nmx.x() <= mx.x() && nmx.y() <= mx.y() && nmx.z() <= mx.z();
            if (!o.isStaticObject() || !inside) world_->updateSingleAabb(&o);
            CleanPairsAndWake(o);
            b->poseStamp = PoseStamp(OwnerTransform(*b));
            return;
        }
        // The object goes before BuildShape, which frees the shape it uses.
        RemoveObject(*b);
        BuildShape(*p);
        CreateObject(*b);
        return;
    }
    Detach(*p);
    BuildShape(*p);
    Attach(*p);
}

void World::AddRigidbody(Rigidbody& rb) {
    if (rb.body_) return;
    if (RefuseWhileLocked(rb, "adding the rigid body", [this, &rb] {
            if (rb.isActiveAndEnabled()) AddRigidbody(rb);
        }))
        return;
    auto body = std::make_unique<BodyProxy>();
    body->rigidbody = &rb;
    BodyProxy& b = *body;
    bodies_.push_back(std::move(body));
    // Set before the colliders are examined, because OwnerRigidbody ignores rigid bodies without a
    // body_.
    rb.body_ = &b;
    // Adopt the colliders of the subtree that now belong to this body.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        ColliderProxy* p = c->proxy_;
        // Colliders not yet in the world are passed over and find this body when they are added.
        // Those nearer to another rigid body further down stay with that one.
        if (!p || OwnerRigidbody(*c, nullptr) != &rb) continue;
        // Detach may destroy a standalone body or rebuild another rigid body without this part.
        // The new object is created once, after the loop, rather than for each collider.
        Detach(*p);
        p->body = &b;
        b.children.push_back(p);
    }
    std::sort(b.children.begin(), b.children.end(),
              [](auto* x, auto* y) { return x->collider->creationIndex() < y->collider->creationIndex(); });
    CreateObject(b);
}

void World::RemoveRigidbody(Rigidbody& rb) {
    if (!rb.body_) return;
    if (RefuseWhileLocked(rb, "removing the rigid body", [this, &rb] {
            if (!rb.isActiveAndEnabled()) RemoveRigidbody(rb);
        }))
        return;
    BodyProxy* b = rb.body_;
    // Copied because DestroyBody frees the list together with the body.
    auto children = b->children;
    RemoveObject(*b);
    // Must be cleared before the Attach calls, or OwnerRigidbody would hand the colliders back to
    // this body. Now they go to a rigid body further up, or become standalone.
    rb.body_ = nullptr;
    DestroyBody(*b);
    for (ColliderProxy* p : children) {
        p->body = nullptr;
        Attach(*p);
    }
}

void World::RebuildRigidbody(Rigidbody& rb) {
    if (!rb.body_) return;
    if (RefuseWhileLocked(rb, "changing the rigid body", [this, &rb] { RebuildRigidbody(rb); })) return;
    // The children stay attached throughout; a dynamic body keeps its velocity through the save
    // and restore in these two calls.
    RemoveObject(*rb.body_);
    CreateObject(*rb.body_);
}

// ---- Step ------------------------------------------------------------------------------------

void World::SyncTransforms() {
    // Walked by index because RebuildCollider can change bodies_ on the way.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyProxy& b = *bodies_[i];
        if (!b.object) continue;
        Transform& t = OwnerTransform(b);
        const uint64_t stamp = PoseStamp(t);
        if (stamp == b.poseStamp) continue;
        b.poseStamp = stamp;
        // The scale is built into the shape, so a new pose is not enough here. RebuildCollider
        // sets the pose as well, hence the continue.
        if (b.standalone && !(t.lossyScale() == b.standalone->builtScale)) {
            RebuildCollider(*b.standalone->collider);
            continue;
        }
        btRigidBody& o = *b.object;
        const btTransform pose = BodyPose(b);
        o.setWorldTransform(pose);
        // Kinematic bodies keep their previous pose as the interpolation pose: Bullet derives
        // their velocity from the two. Everything else is a teleport.
        if (!o.isKinematicObject()) o.setInterpolationWorldTransform(pose);
        // A sleeping body moved from outside has to wake, or it would hang at its new place.
        if (b.rigidbody && !b.rigidbody->isKinematic()) o.activate(true);
        world_->updateSingleAabb(&o);
    }
}

void World::WriteBackDynamicPoses() {
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        if (!b.rigidbody || b.rigidbody->isKinematic() || !b.object) continue;
        const bool active = b.object->isActive();
        // The extra write in the step where a body falls asleep stores its final pose. After that
        // a sleeping body costs nothing and its transform is left alone.
        if (active || b.wasActive) {
            const btTransform& pose = b.object->getWorldTransform();
            Transform& t = b.rigidbody->transform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            // Stamped again after the write, so the next SyncTransforms does not take the world's
            // own result for a move and teleport the body.
            b.poseStamp = PoseStamp(t);
        }
        b.wasActive = active;
    }
}

// A standalone body has one possible answer. For a rigid body the shape's user pointer is tried
// first, then the child index within the compound, then the single shape itself. The index matters
// only for compounds and yields null when out of range.
Collider* World::ResolveCollider(const BodyProxy& b, const btCollisionShape* shape, int index) {
    if (b.standalone) return b.standalone->collider;
    if (shape && shape->getUserPointer())
        return static_cast<ColliderProxy*>(shape->getUserPointer())->collider;
    if (b.compound) {
        if (index >= 0 && index < b.compound->getNumChildShapes()) {
            auto* p = static_cast<ColliderProxy*>(b.compound->getChildShape(index)->getUserPointer());
            return p ? p->collider : nullptr;
        }
        return nullptr;
    }
    const auto* p = static_cast<const ColliderProxy*>(b.object->getCollisionShape()->getUserPointer());
    return p ? p->collider : nullptr;
}

void World::CollectContacts(std::vector<PairContacts>& begins) {
    // Keyed by the two creation indices, lower first, so that a pair has one entry however many
    // manifolds it spans, and events come out in an order that does not depend on Bullet's.
    std::map<std::pair<uint64_t, uint64_t>, PairContacts> now;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        BodyProxy* b0 = BodyOf(o0);
        BodyProxy* b1 = BodyOf(o1);
        if (!b0 || !b1) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet keeps points across small gaps as well, where the distance is positive: 0.005
            // counts as touching, 0.015 does not.
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = ResolveCollider(*b0, nullptr, pt.m_index0);
            Collider* c1 = ResolveCollider(*b1, nullptr, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
            const Vector3 point =
                FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            // Swapping the colliders must flip the normal too, so that it still points from b
            // towards a. With indices 9 and 4 and a normal of (0, 1, 0), the pair becomes 4, 9
            // with (0, -1, 0).
            if (c1->creationIndex() < c0->creationIndex()) {
                std::swap(c0, c1);
                normal = -normal;
            }
            auto [it, fresh] =
                now.try_emplace({c0->creationIndex(), c1->creationIndex()}, PairContacts{c0, c1, {}});
            it->second.points.push_back({point, normal, pt.getDistance()});
        }
    }
    std::set<std::pair<uint64_t, uint64_t>> keys;
    for (auto& [key, pair] : now) {
        keys.insert(key);
        // Only pairs absent from the previous set begin. As touching_ is replaced with the current
        // set, a pair that parts for a step and meets again is reported again.
        if (!touching_.contains(key)) begins.push_back(std::move(pair));
    }
    touching_ = std::move(keys);
}

void World::DeliverContacts(std::vector<PairContacts>& begins) {
    struct Delivery {
        Ref<GameObject> receiver;
        Contact contact;
    };
    // Velocities as they were when the bodies met, before the solver separated them.
    auto velocityOf = [](const Collider* c) {
        const ColliderProxy* p = c->proxy_;
        return p && p->body && p->body->rigidbody ? p->body->velocityBeforeStep : Vector3::zero();
    };
    // All events are prepared before any handler runs, since handlers may disable or change the
    // colliders and bodies read here.
    std::vector<Delivery> deliveries;
    for (PairContacts& pair : begins) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? pair.a : pair.b;
            Collider* other = side == 0 ? pair.b : pair.a;
            Contact contact;
            contact.thisCollider = self;
            contact.collider = other;
            contact.gameObject = &other->gameObject();
            contact.rigidbody = other->attachedRigidbody();
            // Seen from the receiver: a body falling at (0, -5, 0) onto static ground gets (0, -5,
            // 0), and the ground's side gets (0, 5, 0).
            contact.relativeVelocity = velocityOf(self) - velocityOf(other);
            contact.points = pair.points;
            if (side == 1)
                for (ContactPoint& p : contact.points)
                    p.normal = -p.normal;
            GameObject* own = &self->gameObject();
            Rigidbody* rb = self->attachedRigidbody();
            // A collider on a child object also reports to the rigid body's object, and that one
            // hears first. The contact is copied here and moved only in the last use.
            if (rb && &rb->gameObject() != own)
                deliveries.push_back({Ref<GameObject>(&rb->gameObject()), contact});
            deliveries.push_back({Ref<GameObject>(own), std::move(contact)});
        }
    }
    // Handlers run with the world unlocked; what they destroy goes at the end of the frame.
    for (Delivery& d : deliveries) {
        GameObject* go = d.receiver.Get();
        if (!go || go->destroyPending() || !go->activeInHierarchy()) continue;
        // A handler may add or remove components, which would upset a loop over the live list. The
        // refs are resolved and checked again before each call, so one destroyed or disabled by an
        // earlier handler is skipped.
        std::vector<Ref<Component>> components;
        for (auto& c : go->components())
            components.emplace_back(c.get());
        for (Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || !c->created() || !c->isActiveAndEnabled() || go->destroyPending()) continue;
            c->OnContactBegin(d.contact);
        }
    }
}

void World::AddStepHook(StepHook& hook) {
    if (std::find(stepHooks_.begin(), stepHooks_.end(), &hook) == stepHooks_.end())
        stepHooks_.push_back(&hook);
}

void World::RemoveStepHook(StepHook& hook) {
    std::erase(stepHooks_, &hook);
}

void World::RunStepHooks(float dt) {
    if (stepHooks_.empty()) return;
    // Over a copy: a hook may remove itself (or another) while it runs.
    const std::vector<StepHook*> hooks = stepHooks_;
    // The lookup in the live list keeps a hook removed by an earlier one from being called through
    // the copy. Hooks added during the run wait for the next one.
    for (StepHook* h : hooks)
        if (std::find(stepHooks_.begin(), stepHooks_.end(), h) != stepHooks_.end()) h->BeforeStep(dt);
}

void World::Step(float dt) {
    SyncTransforms();
    RunStepHooks(dt);
    // Sampled after the hooks, which may have changed velocities, and before the solver does;
    // DeliverContacts computes relative velocities from it.
    for (auto& b : bodies_)
        if (b->rigidbody && b->object) b->velocityBeforeStep = FromBt(b->object->getLinearVelocity());
    locked_ = true;
    // With zero substeps allowed, Bullet takes a single step of exactly dt instead of accumulating
    // time and interpolating.
    world_->stepSimulation(dt, 0);
    locked_ = false;
    // The queue is moved out and run with the lock off, so the repeated calls go through instead
    // of being refused again.
    auto later = std::move(afterStep_);
    afterStep_.clear();
    for (auto& fn : later)
        fn();
    // Transforms are written before contacts go out, so handlers see positions from after the
    // step.
    WriteBackDynamicPoses();
    std::vector<PairContacts> begins;
    CollectContacts(begins);
    DeliverContacts(begins);
}

}  // namespace loam::internal
