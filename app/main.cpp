// stackworks: the game's entry point. Parses the command line and runs the game.
#include <chrono>
#include <cstdio>
#include <string>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#ifdef SW_HAVE_SDL
#include "app/DesktopRun.h"
#endif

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
#ifdef SW_HAVE_SDL
    if (!options.headless) return RunDesktop(options, processStart);
#else
    if (!options.headless) {
        std::fprintf(stderr, "stackworks: built without the window backend, running headless\n");
        options.realtime = true;  // a player's run goes at the real pace
    }
#endif
    return RunHeadless(options, processStart);
}
