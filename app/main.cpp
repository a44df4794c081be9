// stackworks: the game's entry point. Parses the command line and runs the game.
#include <chrono>
#include <cstdio>
#include <string>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        PrintHelp();
        return 0;
    }
    if (options.version) {
        std::printf("stackworks %s\n", STACKWORKS_VERSION);
        return 0;
    }
    if (!options.headless) {
        // The window backend is not wired into the game yet.
        std::fprintf(stderr, "stackworks: no window backend yet, running headless\n");
        options.realtime = true;  // a player's run goes at the real pace
    }
    return RunHeadless(options, processStart);
}
