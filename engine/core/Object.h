#pragma once
// Base of everything a Ref<T> can point at (GameObject, Transform, Component). Each object
// owns a life token; Refs hold a weak view of it, so a Ref reads as null once the object has
// been destroyed by the engine.
#include <memory>

namespace loam {

struct LifeToken {};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return life_; }

private:
    friend class Scene;
    // Makes every Ref to this object read as null from now on, although its memory lives until the
    // scene releases it (the end of a destroy flush).
    void ExpireRefs() { life_.reset(); }

    std::shared_ptr<LifeToken> life_;
};

}  // namespace loam
