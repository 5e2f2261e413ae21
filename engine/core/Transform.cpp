/*
 * Keeps each pose relative to the parent and works out world values by walking up the parent chain
 * at each call, with no cache. World setters convert into the parent's space and end in the local
 * setters, which raise version_. A transform is listed either in its parent's children or among
 * the scene's roots, and that list's order is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace loam {

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    ++version_;
    if (listener_) listener_->OnLocalPositionWritten();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    ++version_;
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    ++version_;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// Scales are multiplied axis by axis without regard to rotation, so under a rotated parent with
// unequal scales the result is only approximate.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotate, then move: with position 1, scale 2 and no rotation on an axis, 3
    // becomes 7.
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
static Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

// Undoes TransformPoint in reverse, starting at the outermost parent: 7 gives (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Leaves the transform in neither list; the caller must add it to one.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        gameObject_->scene().RemoveRoot(this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make walks up the parents endless. IsChildOf counts the transform itself, so
    // self-parenting is refused too.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent {0} under its own child {1}", gameObject_->name, parent->gameObject().name);
        return;
    }
    // Read before detaching, since these values depend on the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    ++hierarchyRevision_;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        gameObject_->scene().AddRoot(this);
    }
    if (worldPositionStays) {
        // A world scale of 2 under a parent of scale 4 needs a local scale of 0.5.
        localScale_ = parent ? SafeDivide(ws, parent->lossyScale()) : ws;
        SetPosition(wp);
        SetRotation(wr);
    }
    // Raised even when no local value was written, because the new parent can change the world
    // pose.
    ++version_;
    gameObject_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject_->scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject_->scene().rootsMutable();
    std::erase(list, this);
    // Clamped after the removal: of four siblings three remain, so 9 becomes 3, the last place.
    // SetAsLastSibling relies on this, as its index still counts this transform.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : gameObject_->scene().rootsMutable();
    SetSiblingIndex(static_cast<int>(list.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking: with two children named
        // a, "a/b" looks only under the first.
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace loam
