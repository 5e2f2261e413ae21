#pragma once
// Whether the gate key was found: the preference "DoesPlayerHaveKey" (1 = found; never written =
// not found). The key is never carried in the bag; picking it up records it here for good.
#include "engine/core/Event.h"
#include "game/utils/Singleton.h"

namespace loam::game {

class PlayerKeyManager : public Singleton<PlayerKeyManager> {
    LOAM_COMPONENT(PlayerKeyManager)
public:
    bool WasKeyFound() const;
    // Records the key for good (idempotent) and raises keyFound.
    void KeyWasFound();

    // Class-wide; subscribers unsubscribe when they are destroyed.
    static inline Event<> keyFound;
};

}  // namespace loam::game
