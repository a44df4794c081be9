// stackworks: the game's entry point. Parses the command line and runs the game.
#include <cstdio>
#include <cstring>
#include <string>

#include "Version.h"

namespace {

void PrintHelp() {
    std::printf(
        "Stackworks %s - an idle factory tower game\n"
        "\n"
        "Usage: stackworks [options]\n"
        "  --help          show this help and exit\n"
        "  --version       print the version and exit\n",
        STACKWORKS_VERSION);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("stackworks %s\n", STACKWORKS_VERSION);
            return 0;
        }
        std::fprintf(stderr, "stackworks: unknown option '%s' (see --help)\n", argv[i]);
        return 2;
    }
    PrintHelp();
    return 0;
}
