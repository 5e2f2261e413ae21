#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy.
// World values are computed from the parent chain when read.
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"

namespace loam {

class GameObject;

enum class Space { World, Self };

// Told after a transform's local position was written, by whichever call wrote it: a component
// that keeps the position in a form of its own (RectTransform) takes the write over at once.
class TransformListener {
public:
    virtual void OnLocalPositionWritten() = 0;

protected:
    ~TransformListener() = default;
};

class Transform : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    Transform* root();
    // worldPositionStays keeps the world pose (position, rotation and, as far as it can, scale).
    // A parent in this transform's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // itself counts
    // A direct child by name; "a/b" walks a path of children.
    Transform* Find(std::string_view path) const;

    // Counts every change of this transform's local pose (physics uses it to notice teleports).
    uint64_t version() const { return version_; }
    // Counts every change of a parent anywhere (all transforms of all scenes): caches of values that
    // follow the parent chain are keyed on it.
    static uint64_t hierarchyRevision() { return hierarchyRevision_; }
    // One listener per transform (null: none); the listener removes itself before it goes.
    void SetListener(TransformListener* listener) { listener_ = listener; }
    TransformListener* listener() const { return listener_; }

private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject* go) : gameObject_(go) {}
    void DetachFromParent();
    void OnHierarchyChanged();

    GameObject* gameObject_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    TransformListener* listener_ = nullptr;
    static inline uint64_t hierarchyRevision_ = 0;
};

}  // namespace loam
