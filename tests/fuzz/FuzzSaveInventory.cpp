// Fuzz target: "inventory.json" (the bag's InventoryData) from outside bytes.
#include "game/player/PlayerInventoryScript.h"
#include "game/utils/SaveFiles.h"
#include "tests/fuzz/SaveRecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return loam::fuzz::FuzzSaveRecord<loam::game::PlayerInventoryScript::InventoryData>(
        loam::game::SaveFiles::Inventory, data, size);
}
