// stackworks: the game's entry point. Parses the command line, checks a script, runs the game.
#include <chrono>
#include <cstdio>
#include <string>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/HeadlessRun.h"
#include "app/SaveToolsCommand.h"
#include "app/StopSignal.h"
#include "ui/UiScript.h"
#ifdef SW_HAVE_SDL
#include "app/DesktopRun.h"
#endif

namespace {

// Reads and checks --script before anything starts; false after printing the one-line reason.
bool LoadScript(const CommandLine& options, UiScriptProgram& script) {
    std::string error;
    if (!UiScript::Load(options.script, script, error)) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        return false;
    }
    if (const int line = script.FirstScreenshotLine(); line > 0 && options.headless) {
        std::fprintf(stderr,
                     "stackworks: script %s line %d: screenshot needs a window run, not --headless "
                     "(SDL_VIDEODRIVER=offscreen draws without a display)\n",
                     options.script.c_str(), line);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    // The save tools act on the save and exit, before the game's own command line.
    if (IsSaveToolCommand(argc, argv)) return RunSaveToolCommand(argc, argv);
    InstallStopSignals();
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "stackworks: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        PrintHelp();
        std::printf("\n%s", SaveToolsHelp());
        return 0;
    }
    if (options.helpScript) {
        std::fputs(UiScript::Help(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("stackworks %s\n", STACKWORKS_VERSION);
        return 0;
    }
    UiScriptProgram script;
    if (!options.script.empty() && !LoadScript(options, script)) return 2;
    const UiScriptProgram* scriptToRun = options.script.empty() ? nullptr : &script;
    if (!CheckGameAssets()) return 1;
#ifdef SW_HAVE_SDL
    if (!options.headless) return RunDesktop(options, scriptToRun, processStart);
#else
    if (!options.headless) {
        std::fprintf(stderr, "stackworks: built without the window backend, running headless\n");
        options.realtime = true;  // a player's run goes at the real pace
    }
#endif
    return RunHeadless(options, scriptToRun, processStart);
}
