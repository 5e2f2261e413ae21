// Fuzz target: "orders.json" (ChosenOrderListWrapper) from outside bytes.
#include "game/managers/ChosenOrderListWrapper.h"
#include "game/utils/SaveFiles.h"
#include "tests/fuzz/SaveRecordFuzz.h"

// Runs the bytes as the orders save through FuzzSaveRecord; bytes that do not load end the run
// with 0, a changed record aborts it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return loam::fuzz::FuzzSaveRecord<loam::game::ChosenOrderListWrapper>(loam::game::SaveFiles::Orders, data,
                                                                          size);
}
