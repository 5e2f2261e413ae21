// The loam executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    loam::app::ParseResult parsed = loam::app::ParseCommandLine(args);
    // A bad command line prints to stderr and exits with 2; help that was asked for goes to stdout
    // and exits with 0.
    if (!parsed.ok()) {
        std::fprintf(stderr, "loam: %s\n%s", parsed.error.c_str(), loam::app::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", loam::app::Usage().c_str());
        return 0;
    }
    return loam::app::RunGame(parsed.options);
}
