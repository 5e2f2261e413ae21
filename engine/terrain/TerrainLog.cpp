/*
 * Passes messages of three levels through one writer, whose mutex guards both the sink and the
 * output, so threads cannot interleave or call a sink that is being replaced.
 */
#include "engine/terrain/TerrainLog.h"

#include <cstdio>
#include <mutex>

namespace loam::terrain {
namespace {

std::mutex gMutex;
TerrainLog::Sink& SinkRef() {
    static TerrainLog::Sink sink;
    return sink;
}

// The lock stays held while the sink runs, so a sink must not log or call SetSink.
void Write(TerrainLogLevel level, std::string_view message) {
    std::lock_guard lock(gMutex);
    if (SinkRef()) {
        SinkRef()(level, message);
        return;
    }
    const char* tag = level == TerrainLogLevel::Info      ? "info"
                      : level == TerrainLogLevel::Warning ? "warning"
                                                          : "error";
    // A view need not be null-terminated, so its length bounds the print.
    std::fprintf(stderr, "[terrain %s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

}  // namespace

void TerrainLog::SetSink(Sink sink) {
    std::lock_guard lock(gMutex);
    SinkRef() = std::move(sink);
}
void TerrainLog::Info(std::string_view m) {
    Write(TerrainLogLevel::Info, m);
}
void TerrainLog::Warning(std::string_view m) {
    Write(TerrainLogLevel::Warning, m);
}
void TerrainLog::Error(std::string_view m) {
    Write(TerrainLogLevel::Error, m);
}

}  // namespace loam::terrain
