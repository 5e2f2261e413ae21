#pragma once
// The two messages of the gate-key banner.

namespace loam::game {

enum class TypeOfKeyNotification {
    FindKey = 0,      // the gate is locked: find the key (search icon)
    KeyWasFound = 1,  // the key was picked up (key icon)
};

}  // namespace loam::game
