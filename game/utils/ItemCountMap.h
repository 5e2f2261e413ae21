#pragma once
// A count per item type that remembers the order in which the types entered it: the contents of
// a container (the bag, the chest). Iteration, and so the order of the entries in the save files,
// is that order. Removing a type closes the gap; a type added again goes to the end.
// Small by nature (at most one entry per item type), so lookups are linear scans.
#include <utility>
#include <vector>

#include "game/configs/ItemType.h"

namespace loam::game {

class ItemCountMap {
public:
    using Entry = std::pair<ItemType, int>;

    bool Contains(ItemType type) const { return Find(type) != entries_.end(); }
    // The count of that type; 0 when the map has no entry for it.
    int CountOf(ItemType type) const {
        auto it = Find(type);
        return it == entries_.end() ? 0 : it->second;
    }
    // Sets the count of an entry, appending the type when it is new.
    void Set(ItemType type, int count) {
        auto it = Find(type);
        if (it == entries_.end()) {
            entries_.emplace_back(type, count);
        } else {
            const_cast<Entry&>(*it).second = count;
        }
    }
    // Removes the entry; false when there was none.
    bool Remove(ItemType type) {
        auto it = Find(type);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void Clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const ItemCountMap&) const = default;

private:
    std::vector<Entry>::const_iterator Find(ItemType type) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == type) return it;
        return entries_.end();
    }
    std::vector<Entry> entries_;
};

}  // namespace loam::game
