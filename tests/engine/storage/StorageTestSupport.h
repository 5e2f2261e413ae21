#pragma once
// Helpers of the storage tests: records, files put in odd states, log look-ups.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"

namespace loam::test {

struct Coins {
    int gold = 0;
    bool gifted = false;
    double rate = 1.0;
};
LOAM_RECORD(Coins, gold, gifted, rate)

inline void WriteRaw(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

inline std::string ReadRaw(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A line of the captured log at `level` that contains `part`.
inline bool LogHas(std::string_view part, LogLevel level) {
    for (const auto& l : Log::Captured())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}
inline bool LogHas(std::string_view part) {
    for (const auto& l : Log::Captured())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace loam::test
