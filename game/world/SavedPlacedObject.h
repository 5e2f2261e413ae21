#pragma once
// What a lamp or a placeable object offers its registry at load: a component that also derives
// from this is given the id it was saved under (and must not register itself again).
#include <string>

namespace loam::game {

class SavedPlacedObject {
public:
    virtual ~SavedPlacedObject() = default;
    virtual void SetExistedID(const std::string& id) = 0;
};

}  // namespace loam::game
