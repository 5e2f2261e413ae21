#pragma once
// Shared pieces of the fuzz targets: a private scratch folder per process for the loaders that
// read from a path, and a quiet log.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace loam::fuzz {

// A folder under $TMPDIR (or /tmp) that belongs to this process; emptied before each input.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path d = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                  ("loam-fuzz-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

// Empties the scratch folder and writes `data` to `name` in it; answers the file's path.
inline std::filesystem::path WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = ScratchDir();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    const std::filesystem::path path = dir / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Logs are captured in memory (and dropped) rather than printed for every input.
inline void QuietLog() {
    static const bool once = [] {
        Log::SetConsole(false);
        return true;
    }();
    (void)once;
    Log::ClearCaptured();
}

// A broken promise of the code under test: print it and stop, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
}

}  // namespace loam::fuzz
