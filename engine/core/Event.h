#pragma once
// A multicast callback: subscribers are called in subscription order. Raising an event
// without subscribers does nothing. Invoke works on a snapshot, so a subscriber may
// subscribe or unsubscribe others (or itself) while it runs; changes apply from the next raise.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace loam {

using SubscriptionId = uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    SubscriptionId Subscribe(Handler h, const void* owner = nullptr) {
        SubscriptionId id = ++nextId_;
        handlers_.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(h)}));
        return id;
    }
    // Member-function subscription; Unsubscribe(obj, method) removes the latest match.
    template <typename T>
    SubscriptionId Subscribe(T* obj, void (T::*method)(Args...)) {
        SubscriptionId id = Subscribe([obj, method](Args... a) { (obj->*method)(a...); }, obj);
        handlers_.back()->method = MethodKey(method);
        return id;
    }
    // Removes one subscription; false when the id is unknown.
    bool Unsubscribe(SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if ((*it)->id == id) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    template <typename T>
    bool Unsubscribe(T* obj, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if ((*it)->owner == obj && (*it)->method == key) {
                handlers_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    // Removes every subscription made with this owner.
    void UnsubscribeAll(const void* owner) {
        std::erase_if(handlers_, [owner](const auto& e) { return e->owner == owner; });
    }
    void Clear() { handlers_.clear(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& e : snapshot)
            e->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t count() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        Handler fn;
        std::vector<unsigned char> method{};
    };
    template <typename M>
    static std::vector<unsigned char> MethodKey(M m) {
        std::vector<unsigned char> k(sizeof(M));
        std::memcpy(k.data(), &m, sizeof(M));
        return k;
    }
    std::vector<std::shared_ptr<Entry>> handlers_;
    SubscriptionId nextId_ = 0;
};

}  // namespace loam
