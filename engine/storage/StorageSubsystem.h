#pragma once
// Ties the stores to the running engine: once a store is used, the engine delivers storage
// failures to the game every frame (StorageHealth::Poll) and waits for the background syncs at
// shutdown. Added by the stores themselves (AttachToEngine); nothing else needs to.
#include "engine/core/Subsystem.h"

namespace loam {

class StorageSubsystem : public Subsystem {
public:
    void AfterUpdate() override;
    void Shutdown() override;
    // Main thread: adds the subsystem to the current engine once (no engine: nothing).
    static void AttachToEngine();
};

}  // namespace loam
