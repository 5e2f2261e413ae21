#pragma once
// Where the terrain's messages go. Until the engine's log is wired in, messages go to a sink that
// tests may replace; the default writes to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace loam::terrain {

enum class TerrainLogLevel { Info, Warning, Error };

class TerrainLog {
public:
    using Sink = std::function<void(TerrainLogLevel, std::string_view)>;
    // Replaces the sink; an empty function restores the default. Main thread only.
    static void SetSink(Sink sink);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
};

}  // namespace loam::terrain
