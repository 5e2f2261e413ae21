#pragma once
// Starts the engine with the launch options, builds the chosen scene and runs frames until the
// run is over: --frames / --seconds reached, the script ended, or the game asked to quit.
#include "app/CommandLine.h"

namespace loam::app {

// Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace loam::app
