#pragma once
// The body of the save-record fuzz targets: the bytes stand in for the save file on the disk and
// go through the game's own loader (SaveFile::Load), damaged-file handling included. A record
// that loads must save and load back to the same JSON.
#include "engine/storage/SaveFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace loam::fuzz {

template <typename Record>
int FuzzSaveRecord(const char* fileName, const uint8_t* data, size_t size) {
    QuietLog();
    const std::filesystem::path path = WriteScratch(fileName, data, size);
    Record record{};
    const LoadStatus status = SaveFile::Load(path, record);
    if (status != LoadStatus::Loaded && status != LoadStatus::RecoveredFromBackup) return 0;
    const Json first = record;
    if (!SaveFile::Save(path, record)) Fail("a loaded record could not be saved again");
    Record again{};
    if (SaveFile::Load(path, again) != LoadStatus::Loaded) Fail("a saved record did not load back");
    if (Json(again) != first) Fail("a record changed on its way through save and load");
    return 0;
}

}  // namespace loam::fuzz
