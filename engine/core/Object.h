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
    std::shared_ptr<LifeToken> life_;
};

}  // namespace loam
