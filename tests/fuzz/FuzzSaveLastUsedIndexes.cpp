// Fuzz target: "lastUsedIndexes.json" (LastUsedIndexesWrapper) from outside bytes.
#include "game/managers/LastUsedIndexesWrapper.h"
#include "game/utils/SaveFiles.h"
#include "tests/fuzz/SaveRecordFuzz.h"

// Runs the bytes as the last-used-indexes save through FuzzSaveRecord: load, save, load again, and
// compare the JSON of both loads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return loam::fuzz::FuzzSaveRecord<loam::game::LastUsedIndexesWrapper>(
        loam::game::SaveFiles::LastUsedIndexes, data, size);
}
