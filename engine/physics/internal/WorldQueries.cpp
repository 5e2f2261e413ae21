// Ray casts, overlaps and character sweeps of internal::World.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/GridMeshShape.h"
#include "engine/physics/internal/World.h"

namespace loam::internal {

namespace {

// A private flag of MoveCharacterOnce: the move stepped up and landed on a face too steep to walk.
constexpr uint8_t kSteppedOntoSteep = 0x80;

// The user pointer is cast without a check, so collision objects that set one must store a
// BodyProxy in it. A null object or null pointer comes back as null, and the callbacks leave such
// objects out.
BodyProxy* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
}

// The exact filter for one collider. Null is rejected first, so callers may pass a collider they
// failed to resolve.
bool Sees(const Collider* c, LayerMask mask, QueryTriggers triggers) {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    return mask.Contains(c->gameObject().layer);
}

// A coarse filter for a whole body: one matching child is enough. With children on two layers and
// a mask for one, the body passes, so code that resolves the collider actually hit must ask Sees
// again.
bool BodyMaySee(const BodyProxy& b, LayerMask mask, QueryTriggers triggers) {
    if (b.standalone) return Sees(b.standalone->collider, mask, triggers);
    for (const ColliderProxy* c : b.children)
        if (Sees(c->collider, mask, triggers)) return true;
    return false;
}

// Whether a world point lies inside a convex collision object (for rays that start inside).
bool Contains(const btCollisionObject& o, const btCollisionShape& shape, int childIndex,
              const btVector3& point) {
    btTransform pose = o.getWorldTransform();
    const btCollisionShape* s = &shape;
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // Without a valid child there is no shape to test, so the point counts as outside and the
        // caller keeps its hit.
        if (childIndex < 0 || childIndex >= compound.getNumChildShapes()) return false;
        pose = pose * compound.getChildTransform(childIndex);
        s = compound.getChildShape(childIndex);
    }
    // Triangle meshes have no inside here, so a ray starting on one keeps its hit.
    if (!s->isConvex()) return false;
    const btVector3 local = pose.invXform(point);
    switch (s->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            // The comparisons are strict: a point exactly on the surface is outside, and a ray
            // starting there can still hit.
            return local.length() < static_cast<const btSphereShape*>(s)->getRadius();
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
            return std::fabs(local.x()) < h.x() && std::fabs(local.y()) < h.y() &&
                   std::fabs(local.z()) < h.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCapsuleShape*>(s);
            const int axis = c->getUpAxis();
            const btScalar half = c->getHalfHeight();
            btVector3 q = local;
            // Nearest point on the capsule's inner segment. With half = 0.5, a point 0.8 along the
            // axis is clamped to 0.5, leaving 0.3 to compare with the radius.
            q[axis] = std::clamp(q[axis], -half, half);
            return (local - q).length() < c->getRadius();
        }
        default:
            return false;
    }
}

// Keeps the nearest visible collider. Fractions run from 0 at `from` to 1 at `to`, and the value
// returned by addSingleResult is the limit for later tests. Raycast must fill in the mask,
// triggers and both end points before the walk starts.
struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    QueryTriggers triggers;
    btVector3 from, to;
    Collider* best = nullptr;
    btVector3 normal{0, 0, 0};
    int triangle = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyProxy* b = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return b && BodyMaySee(*b, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const BodyProxy* b = BodyOf(r.m_collisionObject);
        if (!b) return m_closestHitFraction;
        // One number with two uses: it picks the child shape of a compound, or names the triangle
        // of a mesh. It is -1 when the hit carries no shape info.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
        Collider* c = nullptr;
        if (b->standalone) {
            c = b->standalone->collider;
        } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            if (index >= 0 && index < compound->getNumChildShapes())
                if (auto* p = static_cast<ColliderProxy*>(compound->getChildShape(index)->getUserPointer()))
                    c = p->collider;
        } else if (auto* p = static_cast<ColliderProxy*>(shape->getUserPointer())) {
            c = p->collider;
        }
        // Returning the old fraction leaves the search as it was, so a filtered collider does not
        // hide one behind it.
        if (!Sees(c, mask, triggers)) return m_closestHitFraction;
        // A ray that starts inside a solid shape does not hit it.
        if (r.m_hitFraction <= btScalar(1e-4) && Contains(*r.m_collisionObject, *shape, index, from))
            return m_closestHitFraction;
        // On equal fractions the lower creation index wins: if colliders 7 and 3 both report 0.25,
        // collider 3 is kept whichever comes first.
        const bool closer =
            r.m_hitFraction < m_closestHitFraction ||
            (r.m_hitFraction == m_closestHitFraction && best && c->creationIndex() < best->creationIndex());
        // While nothing has been found, a hit is taken even if it is not closer, so one at
        // fraction 1, the very end of the ray, still counts.
        if (!closer && best) return m_closestHitFraction;
        best = c;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // A local normal needs only the body's rotation, since a direction is unaffected by
        // position.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // For other kinds the index may be a child number, which must not be passed on as a
        // triangle.
        triangle = c->kind() == ColliderKind::Mesh ? index : -1;
        return m_closestHitFraction;
    }
};

// The broadphase's ray walk for World::Raycast. A grid mesh (the terrain's chunks) is tested
// straight on its prepared grid, in its own frame: Bullet's generic path would set up a triangle
// callback per object and find the shape's kind by a dynamic cast, which together cost about a
// fifth of the ray. Every other shape takes Bullet's own single-object ray test.
struct RayWalker : btBroadphaseRayCallback {
    RayCallback* result = nullptr;
    btTransform fromPose, toPose;

    // `dir`: the unit direction from `from` to `to`, `length` their distance.
    RayWalker(RayCallback& cb, const btVector3& from, const btVector3& to, const btVector3& dir,
              btScalar length)
        : result(&cb) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        // As Bullet's own ray walk prepares it for the broadphase's box tests.
        for (int a = 0; a < 3; ++a) {
            // A zero component gets a huge inverse instead of a division by zero. The direction
            // (0, -1, 0) gives (large, -1, large), with only the y sign set.
            m_rayDirectionInverse[a] =
                dir[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0.0;
        }
        // The direction is a unit vector, so the box tests measure along the ray in world units
        // and the limit is the plain length.
        m_lambda_max = length;
    }

    // Objects are tested one at a time, and the closest fraction in `result` carries over from
    // each to the next, so later tests only need to look nearer than the best hit so far.
    bool process(const btBroadphaseProxy* proxy) override {
        if (result->m_closestHitFraction == btScalar(0)) return false;  // nothing can come closer
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result->needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != FAST_CONCAVE_MESH_PROXYTYPE) {
            // Bullet reports its hits to the same addSingleResult, so both paths share the
            // collider filter and the tie rule.
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(),
                                            *result);
            return true;
        }
        const btTransform& pose = object->getWorldTransform();
        // `d` keeps the whole segment, not a unit direction, so a fraction found in the mesh's
        // frame is equally valid along the world ray.
        const btVector3 from = pose.invXform(fromPose.getOrigin()),
                        d = pose.invXform(toPose.getOrigin()) - from;
        btScalar fraction;
        btVector3 normal;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = 0;
        if (!static_cast<const GridMeshShape*>(shape)->NearestOnSegment(
                from, d, result->m_closestHitFraction, fraction, normal, info.m_triangleIndex))
            return true;
        btCollisionWorld::LocalRayResult hit(object, &info, normal, fraction);
        // The normal is still in the mesh's frame; passing false makes addSingleResult rotate it
        // into the world.
        result->addSingleResult(hit, false);
        return true;
    }
};

// Gathers the colliders touching `query`. The same collider may be added once per contact point,
// so Overlap sorts the list and removes duplicates afterwards.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    LayerMask mask;
    QueryTriggers triggers = QueryTriggers::Collide;
    bool firstOnly = false;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // This skips further objects, but the one being tested may still add several contacts,
        // which is why Overlap also trims the list.
        if (firstOnly && !found.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == query) return false;
        const BodyProxy* b = BodyOf(o);
        return b && BodyMaySee(*b, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // The query can be on either side of the reported pair, so its side is found by comparing
        // objects. The shape and index must then both come from the opposite side.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
        // Mesh triangles carry a collision margin; the query wants the exact triangle.
        const btCollisionShape* otherShape = other->getCollisionShape();
        // With a triangle margin of 0.04, a contact at distance -0.05 counts and one at -0.02 does
        // not. For other shapes the limit is 0, so exact touching counts and a gap does not.
        const btScalar slack =
            otherShape->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE ? -otherShape->getMargin() : 0;
        if (cp.getDistance() > slack) return 0;
        const int index = firstIsQuery ? index1 : index0;
        const BodyProxy* b = BodyOf(other->getCollisionObject());
        if (!b) return 0;
        Collider* c = nullptr;
        if (b->standalone) {
            c = b->standalone->collider;
        } else if (auto* p = static_cast<ColliderProxy*>(other->getCollisionShape()->getUserPointer())) {
            // A child shape names its collider by its own user pointer. Only if that is empty is
            // the child looked up by index in the object's compound shape.
            c = p->collider;
        } else if (const auto* shape = other->getCollisionObject()->getCollisionShape();
                   shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            if (index >= 0 && index < compound->getNumChildShapes())
                if (auto* p = static_cast<ColliderProxy*>(compound->getChildShape(index)->getUserPointer()))
                    c = p->collider;
        }
        if (Sees(c, mask, triggers)) found.push_back(c);
        return 0;
    }
};

// Finds the first surface that blocks a sweep. It uses no layer mask: anything with a body and
// contact response blocks, except the moving object itself.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    // Must be set to a unit vector before the sweep, because the test below compares a cosine with
    // a fixed threshold. Left at zero, it would make every hit be ignored.
    btVector3 direction{0, 0, 0};
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != self && o->hasContactResponse() && BodyOf(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule moves away from (or along) do not stop it: it may leave a touch.
        if (n.dot(direction) > btScalar(-1e-4)) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
        }
        return m_closestHitFraction;
    }
};

// Closest point of triangle (a, b, c) to p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // The checks below rule out the corners and edges in turn, and the last formula holds only
    // once all of them have failed. The order therefore matters.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    // Edge ab: the fraction is how far p projects along it. With ab of length 2 and p projecting
    // 1.5 along, d1 = 3 and d3 = -1, giving 3 / 4 of the edge.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face, so the three areas, scaled to add up to 1, are the weights of
    // the corners.
    const btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// `centre` must be in the mesh's own frame and `radius2` is the squared radius. After the first
// hit, the remaining triangles cost only the flag test.
struct SphereTriangleTest : btTriangleCallback {
    btVector3 centre;
    btScalar radius2;
    bool hit = false;
    void processTriangle(btVector3* t, int, int) override {
        if (!hit && (ClosestOnTriangle(centre, t[0], t[1], t[2]) - centre).length2() <= radius2) hit = true;
    }
};

// Whether a sphere (world centre, radius) overlaps a shape at `pose`: exact for spheres, boxes,
// capsules and triangle meshes; -1 for shapes it does not handle.
int SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                   btScalar radius) {
    // Working in the shape's frame lets each case below treat the shape as centred and aligned
    // with its axes.
    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius() + radius;
            return local.length2() <= r * r;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 q = local;
            for (int a = 0; a < 3; ++a)
                q[a] = std::clamp(q[a], -h[a], h[a]);
            // If the centre is inside the box, clamping changes nothing and the distance is 0, so
            // it overlaps at any radius.
            return (q - local).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            btVector3 q(0, 0, 0);
            q[c.getUpAxis()] = std::clamp(local[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
            const btScalar r = c.getRadius() + radius;
            return (q - local).length2() <= r * r;
        }
        case FAST_CONCAVE_MESH_PROXYTYPE: {
            SphereTriangleTest test;
            test.centre = local;
            test.radius2 = radius * radius;
            const btVector3 ext(radius, radius, radius);
            // The box around the sphere only selects candidate triangles; the callback makes the
            // exact test. Only the surface counts, so a sphere beneath a mesh that reaches no
            // triangle does not overlap.
            static_cast<const btConcaveShape&>(shape).processAllTriangles(&test, local - ext, local + ext);
            return test.hit;
        }
        default:
            // As a condition, -1 would read as true, so callers must compare the result with 0.
            return -1;
    }
}

}  // namespace

// Tests shapes directly instead of building contacts: the broadphase supplies candidates by
// bounding box, then SphereOverlaps decides for each shape. The result has no duplicates and is
// ordered by creation index.
std::vector<Collider*> World::OverlapSphere(Vector3 centre, float radius, LayerMask mask,
                                            QueryTriggers triggers, bool firstOnly) {
    // A negative radius becomes 0, which asks what the centre point itself touches.
    radius = std::max(radius, 0.0f);
    const btVector3 c = ToBt(centre);
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } candidates;
    const btVector3 ext(radius, radius, radius);
    broadphase_->aabbTest(c - ext, c + ext, candidates);
    std::vector<Collider*> out;
    bool needsFallback = false;
    for (const btCollisionObject* o : candidates.objects) {
        const BodyProxy* b = BodyOf(o);
        if (!b || !BodyMaySee(*b, mask, triggers)) continue;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                auto* p = static_cast<ColliderProxy*>(child->getUserPointer());
                // The body passed because some child matched; this child must match on its own.
                if (!p || !Sees(p->collider, mask, triggers)) continue;
                const int r = SphereOverlaps(*child, o->getWorldTransform() * compound->getChildTransform(i),
                                             c, radius);
                // One shape that SphereOverlaps cannot handle is enough to discard `out` and
                // repeat the whole query through Overlap.
                if (r < 0) needsFallback = true;
                if (r > 0) out.push_back(p->collider);
            }
            continue;
        }
        auto* p = static_cast<ColliderProxy*>(shape->getUserPointer());
        Collider* collider = b->standalone ? b->standalone->collider : (p ? p->collider : nullptr);
        if (!Sees(collider, mask, triggers)) continue;
        const int r = SphereOverlaps(*shape, o->getWorldTransform(), c, radius);
        if (r < 0) needsFallback = true;
        if (r > 0) out.push_back(collider);
        // Candidates come in broadphase order, so with `firstOnly` the collider returned is any
        // that overlaps, not necessarily the earliest created.
        if (firstOnly && !out.empty()) break;
    }
    if (needsFallback) {
        btSphereShape sphere(radius);
        return Overlap(sphere, ToBt(centre, Quaternion::identity()), mask, triggers, firstOnly);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    // std::unique removes only neighbouring repeats, so the sort must come first. A collider
    // appears more than once when several child shapes lead to it.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

bool World::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                    QueryTriggers triggers, RaycastHit* hit) {
    const Vector3 dir = direction.normalized();
    // Written as a negation so that a NaN distance is refused too. An infinite one passes and is
    // cut to kMaxRayDistance below.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    const float length = std::min(maxDistance, Physics::kMaxRayDistance);
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    RayWalker walker(cb, cb.from, cb.to, ToBt(dir), length);
    world_->getBroadphase()->rayTest(cb.from, cb.to, walker);
    if (!cb.best) return false;
    if (hit) {
        hit->collider = cb.best;
        // `dir` has unit length, so the fraction scales straight to a distance: 0.25 of a 40 unit
        // ray is 10. On a miss, `hit` is left untouched.
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = FromBt(cb.normal.safeNormalize());
        hit->triangleIndex = cb.triangle;
    }
    return true;
}

std::vector<Collider*> World::Overlap(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                                      QueryTriggers triggers, bool firstOnly) {
    btCollisionObject query;
    // The query object is never added to the world and lives only for this call. Bullet's setter
    // takes a non-const shape, hence the cast.
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(pose);
    OverlapCallback cb;
    cb.query = &query;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.firstOnly = firstOnly;
    world_->contactTest(&query, cb);
    std::vector<Collider*> out = std::move(cb.found);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (firstOnly && out.size() > 1) out.resize(1);
    return out;
}

World::SweepHit World::Sweep(const btConvexShape& shape, const btCollisionObject* self, const btVector3& from,
                             const btVector3& to) const {
    SweepHit result;
    // Moves shorter than 1e-6 units return the default result, which also keeps the normalisation
    // below away from a zero vector.
    if ((to - from).length2() < btScalar(1e-12)) return result;
    SweepCallback cb;
    cb.self = self;
    cb.direction = (to - from).normalized();
    // Both poses have no rotation, so the shape stays upright for the whole sweep.
    btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    world_->convexSweepTest(&shape, a, b, cb, 0);
    if (cb.m_closestHitFraction < 1) {
        result.hit = true;
        result.fraction = cb.m_closestHitFraction;
        result.normal = cb.normal.safeNormalize();
    }
    return result;
}

// The normal of the surface the capsule at `pos` stands on. A sweep that ends on an edge reports
// the direction from the edge to the capsule, not the face; a short ray just beyond the contact
// point, away from the capsule's axis, finds the face itself.
btVector3 World::SurfaceNormalUnder(const btConvexShape& shape, const btCollisionObject* self,
                                    const btVector3& pos, const btVector3& sweepNormal) const {
    // The contact point below is worked out from a capsule's measurements; for other shapes the
    // sweep's normal has to do.
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return sweepNormal;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btVector3 up(0, 1, 0);
    const btVector3 sphereCentre = pos - up * capsule.getHalfHeight();
    // The contact lies on the bottom sphere, opposite the normal. With the centre at height 1,
    // half height 0.5, radius 0.5 and a normal straight up, the sphere's centre is at 0.5 and the
    // contact at 0.
    const btVector3 contact = sphereCentre - sweepNormal * capsule.getRadius();
    btVector3 away = contact - sphereCentre;
    away -= up * away.dot(up);
    // On flat ground the contact is right under the axis and there is no sideways direction, so
    // the ray goes down practically at the contact itself.
    if (away.length2() > btScalar(1e-10)) away.normalize();
    const btVector3 probe = contact + away * btScalar(0.01);
    struct NotSelf : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* self;
        NotSelf(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The same conditions as SweepCallback, so that the ray sees the ground that stopped
            // the sweep.
            return o != self && o->hasContactResponse() && BodyOf(o);
        }
    } ray(probe + up * btScalar(0.1), probe - up * btScalar(0.1), self);
    world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit() ? ray.m_hitNormalWorld.normalized() : sweepNormal;
}

// One collide-and-slide move: up (the step, and upward motion), across (sliding), down (the step
// back, and downward motion). Positions are of the capsule's centre.
btVector3 World::MoveCharacterOnce(CharacterController& cc, const btConvexShape& shape,
                                   const btCollisionObject* self, btVector3 pos, Vector3 motion,
                                   bool allowStep, uint8_t& flags) const {
    // Nothing but `pos` and `flags` changes here, so MoveCharacter can run the move again from the
    // same start. Flags are only added, so the caller must clear them first.
    const btVector3 up(0, 1, 0);
    const btScalar skin = std::max(cc.skinWidth, 0.0f);
    // The small allowance keeps a slope exactly at the limit walkable: 45 degrees gives about
    // 0.7071 - 0.0001.
    const btScalar minWalkableUp = std::cos(cc.slopeLimit * Mathf::Deg2Rad) - btScalar(1e-4);
    const btVector3 m = ToBt(motion);
    const btScalar vertical = m.dot(up);
    const btVector3 horizontal = m - up * vertical;
    const btScalar step = allowStep && horizontal.length2() > 0 ? std::max(cc.stepOffset, 0.0f) : btScalar(0);
    const btVector3 start = pos;

    // Moves by `delta`, stopping `skin` short of what is in the way. The sweep reaches `skin`
    // beyond the move, so a surface within the skin counts as touched.
    auto travel = [&](const btVector3& delta, SweepHit& hit) {
        // `delta` must not be zero, as its length is a divisor; each call below is guarded by a
        // length check.
        const btScalar dist = delta.length();
        const btVector3 dir = delta / dist;
        hit = Sweep(shape, self, pos, pos + dir * (dist + skin));
        if (!hit.hit) {
            pos += delta;
            return dist;
        }
        // With dist 1, skin 0.1 and a hit at 0.5, the surface is 0.55 away and the move is 0.45. A
        // surface already within the skin gives a negative value, clamped to 0 so the capsule is
        // not pushed back.
        const btScalar moved = std::clamp(hit.fraction * (dist + skin) - skin, btScalar(0), dist);
        pos += dir * moved;
        return moved;
    };

    // 1. Up: the step height and any upward motion.
    SweepHit hit;
    btScalar raised = 0;
    const btScalar upDist = step + std::max(vertical, btScalar(0));
    if (upDist > 0) {
        raised = travel(up * upDist, hit);
        if (hit.hit) flags |= kCollisionAbove;
    }
    // Only the part of the rise due to the step is undone later. With step 0.3 and upward motion
    // 0.5, a free rise of 0.8 gives back 0.3; under a ceiling that allows 0.1, it gives back 0.1.
    const btScalar stepRaise = std::min(step, raised);

    // 2. Across: slide along what is hit; surfaces too steep to walk act as vertical walls.
    btVector3 remaining = horizontal;
    // At most four slides, so a tight corner cannot keep the loop going; remainders under 1e-5
    // units are dropped.
    for (int i = 0; i < 4 && remaining.length2() > btScalar(1e-10); ++i) {
        const btScalar dist = remaining.length();
        const btScalar moved = travel(remaining, hit);
        if (!hit.hit) break;
        btVector3 n = hit.normal;
        if (n.dot(up) >= minWalkableUp) {
            flags |= kCollisionBelow;
        } else {
            flags |= n.dot(up) < -minWalkableUp ? kCollisionAbove : kCollisionSides;
            // Removing the vertical part keeps the slide level, so the capsule cannot climb a
            // steep face. If almost nothing is left, the surface is a ceiling with no side to
            // slide along.
            n -= up * n.dot(up);
            if (n.length2() < btScalar(1e-8)) break;
            n.normalize();
        }
        // The unspent part of the motion: 0.5 moved out of 2 leaves three quarters, from which the
        // part going into the surface is then removed.
        btVector3 rest = remaining * ((dist - moved) / dist);
        rest -= n * rest.dot(n);
        // Stops once sliding would no longer advance in the requested direction, so that a corner
        // does not send the capsule back.
        if (rest.dot(horizontal) <= 0) break;
        remaining = rest;
    }

    // 3. Down: back down by the step and any downward motion.
    const btScalar downDist = stepRaise + std::max(-vertical, btScalar(0));
    if (downDist > 0) {
        // If nothing is hit, the capsule drops the full distance and kCollisionBelow is not set
        // here.
        travel(-up * downDist, hit);
        if (hit.hit && hit.normal.dot(up) > 0) {
            flags |= kCollisionBelow;
            // A step is taken only onto walkable ground whose edge is within the step offset of
            // where the capsule's bottom started (so it cannot ride up a taller ledge's edge).
            if (stepRaise > 0 && shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
                const auto& capsule = static_cast<const btCapsuleShape&>(shape);
                const btScalar startBottom = start.y() - capsule.getHalfHeight() - capsule.getRadius();
                const btVector3 contact =
                    pos - up * capsule.getHalfHeight() - hit.normal * capsule.getRadius();
                // With step 0.3 and skin 0.02, an edge 0.35 above the starting bottom exceeds 0.32
                // and is marked. The position is kept as it is; MoveCharacter decides what to do
                // about the mark.
                if (contact.y() - startBottom > step + skin ||
                    SurfaceNormalUnder(shape, self, pos, hit.normal).dot(up) < minWalkableUp)
                    flags |= kSteppedOntoSteep;
            }
        }
    }
    return pos;
}

// Moves the physics body and returns the matching transform position, but does not write the
// transform itself.
Vector3 World::MoveCharacter(CharacterController& cc, Vector3 motion, uint8_t& flags) {
    ColliderProxy* p = cc.proxy_;
    Transform& t = cc.transform();
    flags = kCollisionNone;
    if (!p || !p->body || !p->body->object) return t.position();
    const auto& shape = static_cast<const btConvexShape&>(*p->shape);
    btRigidBody& self = *p->body->object;
    // The offset from the transform to the capsule's centre, scaled but not rotated. The same
    // value is subtracted at the end to get back to the transform.
    const Vector3 offset = Vector3::Scale(cc.center(), t.lossyScale());
    const btVector3 start = ToBt(t.position() + offset);
    // Read before the move, so stepping depends on the earlier grounded state and a character in
    // the air does not step up.
    const bool allowStep = cc.isGrounded();

    uint8_t f = kCollisionNone;
    btVector3 end = MoveCharacterOnce(cc, shape, &self, start, motion, allowStep, f);
    // A step that ends on a face steeper than the slope limit, or on an edge higher than the step
    // offset, is not taken: the move is made again without it.
    if ((f & kSteppedOntoSteep) && end.y() > start.y() + btScalar(1e-4)) {
        f = kCollisionNone;
        end = MoveCharacterOnce(cc, shape, &self, start, motion, false, f);
    }
    // The private bit must not reach the caller, who knows only the collision flags.
    flags = f & static_cast<uint8_t>(~kSteppedOntoSteep);
    const Vector3 position = FromBt(end) - offset;
    // The previous pose stays the interpolation pose: Bullet derives the capsule's velocity from
    // the two at the next step, so that it pushes dynamic bodies.
    self.setWorldTransform(ToBt(FromBt(end), Quaternion::identity()));
    // Refreshes the broadphase box now, so that queries made before the next step find the capsule
    // in its new place.
    world_->updateSingleAabb(&self);
    return position;
}

}  // namespace loam::internal
