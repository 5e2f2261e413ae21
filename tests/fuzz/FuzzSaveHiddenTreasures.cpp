// Fuzz target: "hidden_treasures_new.json" (HiddenTreasuresData, the collected treasures) from
// outside bytes.
#include "game/utils/SaveFiles.h"
#include "game/world/HiddenTreasuresManager.h"
#include "tests/fuzz/SaveRecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return loam::fuzz::FuzzSaveRecord<loam::game::HiddenTreasuresManager::HiddenTreasuresData>(
        loam::game::SaveFiles::HiddenTreasures, data, size);
}
