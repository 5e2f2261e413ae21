#pragma once
// A weak handle to a GameObject, Transform or Component. It compares equal to null once its
// object has been destroyed ("an object that the engine has destroyed counts as no object").
// Copyable, cheap; never keeps an object alive.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace loam {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    Ref(T& r) : Ref(&r) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <typename U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

}  // namespace loam
