/*
 * Connects the storage code to the engine's frame, shutdown and teardown.
 */
#include "engine/storage/StorageSubsystem.h"

#include "engine/core/Engine.h"
#include "engine/storage/AtomicAction.h"
#include "engine/storage/DurableWriter.h"
#include "engine/storage/StorageHealth.h"

namespace loam {

void StorageSubsystem::AfterUpdate() {
    StorageHealth::Poll();
}

void StorageSubsystem::Shutdown() {
    ActionJournal::RetryPending();
    DurableWriter::Flush();
    // Polled last so that failures reported by the retry and the flush are still delivered.
    StorageHealth::Poll();
}

void StorageSubsystem::AttachToEngine() {
    static Engine* attached = nullptr;
    Engine* e = Engine::CurrentOrNull();
    if (!e || e == attached) return;
    attached = e;
    e->AddSubsystem<StorageSubsystem>();
    e->OnTeardown([] {
        DurableWriter::Flush();
        StorageHealth::Reset();
        // Cleared so that a later engine gets its own subsystem, even at the same address.
        attached = nullptr;
    });
}

}  // namespace loam
