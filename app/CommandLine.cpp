/*
 * Turns the program arguments into a CommandLine and prints the help text. ParseCommandLine walks
 * the arguments once, checks each value as it is read, and stops at the first bad one with a
 * message in error. Rules that involve several options wait for CheckCombinations after the loop,
 * so the order of options on the command line does not affect them. The parser only fills in the
 * result; acting on it, even for --help and --version, is left to the caller.
 */
#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "Version.h"
#include "backends/services/AdCaps.h"
#include "framework/Util.h"

namespace {

// Fetches the value that follows an option and advances the caller's index, so the loop does not
// read the value as an option. The next argument is taken whatever it looks like: in "--log
// --debug", the log file is named "--debug". An empty argument also counts as a value, which is
// why options that need text test for that themselves.
bool NeedValue(int& i, int argc, char** argv, std::string_view name, std::string& value, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return false;
    }
    value = argv[++i];
    return true;
}

bool PositiveNumber(const std::string& text, std::string_view name, double& value, std::string& error) {
    // The finite test is needed besides the sign test: infinity is greater than zero, and NaN
    // makes the comparison with zero false, so both would slip through.
    if (!Util::ParseDouble(text, value) || !std::isfinite(value) || value <= 0.0) {
        error = std::string(name) + ": '" + text + "' is not a positive number";
        return false;
    }
    return true;
}

// Options that make no sense together, and the defaults one option gives another.
bool CheckCombinations(CommandLine& out, std::string& error) {
    // The rules below concern screenshot runs; without --screenshot nothing is checked or changed
    // here.
    if (!out.screenshot.empty()) {
        if (out.headless) {
            error = "--screenshot needs a window run, not --headless (SDL_VIDEODRIVER=offscreen draws without a display)";
            return false;
        }
        if (!out.script.empty()) {
            error = "--screenshot cannot be combined with --script; use the script's screenshot command";
            return false;
        }
        // A screenshot run needs an end, so a frame count is supplied when neither limit was
        // given. With "--screenshot a.png --seconds 5" the frame count stays unset and the time
        // limit ends the run.
        if (!out.frames && !out.seconds) out.frames = kScreenshotDefaultFrames;
    }
    return true;
}

}  // namespace

// Returns false with a message in error on the first problem. Options read before that point stay
// in out, so its contents should not be used after a failure. When a valued option is repeated,
// the last value replaces the earlier one.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    // Starts at 1 because argv[0] conventionally holds the program name. NeedValue may advance i
    // as well, so an option with a value uses up two arguments.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this flag, so "--help --bogus" still fails on the unknown
            // option.
            out.help = true;
        } else if (arg == "--help-script") {
            out.helpScript = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--realtime") {
            out.realtime = true;
        } else if (arg == "--debug") {
            out.debug = true;
        } else if (arg == "--frames") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            int64_t frames = 0;
            // Whole numbers only, and zero is refused, so a stored frame count is at least 1.
            if (!Util::ParseLong(value, frames) || frames <= 0) {
                error = "--frames: '" + value + "' is not a positive whole number";
                return false;
            }
            out.frames = frames;
        } else if (arg == "--seconds") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            double seconds = 0.0;
            // Fractions are allowed here, unlike --frames: 0.5 is a valid duration.
            if (!PositiveNumber(value, arg, seconds, error)) return false;
            out.seconds = seconds;
        } else if (arg == "--fps") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            double fps = 0.0;
            if (!PositiveNumber(value, arg, fps, error)) return false;
            // The bound itself is accepted: 10000 passes and 10000.5 is refused.
            if (fps > 10000.0) {
                error = "--fps: '" + value + "' is above 10000";
                return false;
            }
            out.fps = fps;
        } else if (arg == "--save-dir") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            if (value.empty()) {
                error = "--save-dir needs a folder";
                return false;
            }
            out.saveDir = value;
        } else if (arg == "--log") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            if (value.empty()) {
                error = "--log needs a file";
                return false;
            }
            out.logFile = value;
        } else if (arg == "--clock") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            int64_t start = 0;
            // Years 1970..9999 keep every later date computation in range.
            if (!Util::ParseLong(value, start) || start < 0 || start > 253402300799LL) {
                error = "--clock: '" + value + "' is not a Unix time in seconds (0..253402300799)";
                return false;
            }
            out.clockStart = start;
        } else if (arg == "--seed") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            int64_t seed = 0;
            // Parsed as 64 bits so that values too large for the seed are seen and refused instead
            // of wrapping. The upper bound is the largest uint32_t, so the cast below loses
            // nothing.
            if (!Util::ParseLong(value, seed) || seed < 0 || seed > 4294967295LL) {
                error = "--seed: '" + value + "' is not a whole number from 0 to 4294967295";
                return false;
            }
            out.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--ads") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            // The settings text is stored as given, without any check of its contents here, so a
            // mistake in it does not fail at this point.
            out.ads = value;
        } else if (arg == "--screenshot" || arg == "--script") {
            // The two options share their checks, and the option name then selects the field that
            // receives the path. Giving both is accepted here and refused later by
            // CheckCombinations.
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            if (value.empty()) {
                error = std::string(arg) + " needs a file";
                return false;
            }
            (arg == "--screenshot" ? out.screenshot : out.script) = value;
        } else if (arg == "--quality") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            if (value != "auto" && value != "high" && value != "normal" && value != "low" && value != "off") {
                error = "--quality: '" + value + "' is not one of auto, high, normal, low, off";
                return false;
            }
            // The word auto is accepted but stored as an empty string, so code that reads quality
            // sees either a fixed level or nothing. A later "--quality auto" therefore cancels an
            // earlier level.
            out.quality = value == "auto" ? std::string() : value;
        } else if (arg == "--window") {
            if (!NeedValue(i, argc, argv, arg, value, error)) return false;
            int w = 0, h = 0;
            char extra = 0;
            // The trailing %c detects leftover text: "450x800" converts two items and passes,
            // "450x800p" converts three and "450" one, so both are refused. The size tests run
            // only after two successful conversions, and both bounds are inclusive.
            if (std::sscanf(value.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 180 || h < 320 || w > 8192 ||
                h > 8192) {
                error = "--window: '" + value + "' is not a size like 450x800 (at least 180x320)";
                return false;
            }
            out.windowWidth = w;
            out.windowHeight = h;
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return false;
        }
    }
    // Runs once all options are known, so "--headless --screenshot a.png" and the reverse order
    // give the same error.
    return CheckCombinations(out, error);
}

// The text is a printf format with two %s places, filled in order by the version and the
// advertising settings help, so a literal percent sign added to it must be written as %%. Limits
// and defaults quoted in it, such as the seed range and the screenshot frame count, are plain text
// and must be changed together with the code they describe.
void PrintHelp() {
    std::printf(
        "Stackworks %s - an idle factory tower game\n"
        "\n"
        "Usage: stackworks [options]\n"
        "  --help              show this help and exit\n"
        "  --help-script       show the language of --script files and exit\n"
        "  --version           print the version and exit\n"
        "  --headless          run without a window\n"
        "  --frames N          stop after N frames, through the normal quit path (the game saves)\n"
        "  --seconds S         stop after S seconds of game time, through the normal quit path\n"
        "                      (with --script: at the latest, even if the script is not done)\n"
        "  --fps F             frame rate of the headless clock (default 60)\n"
        "  --realtime          pace the run to the real clock (default: as fast as possible when\n"
        "                      headless or counting frames or seconds; a window run is always paced)\n"
        "  --save-dir DIR      folder of save.db and analytics.jsonl (default: $STACKWORKS_HOME,\n"
        "                      else $XDG_DATA_HOME/stackworks, else ~/.local/share/stackworks)\n"
        "  --log FILE          also write every log line to FILE\n"
        "  --debug             debug mode: the developer menu (F1 hides it) and its shortcuts, debug\n"
        "                      log lines on the console too, a tip whenever an interstitial ad is shown\n"
        "  --quality LEVEL     hold the frame-rate governor at high (shadows, 60 fps), normal (30 fps),\n"
        "                      low (30 fps, at most 720 pixels wide) or off; auto (default) lets it choose\n"
        "  --clock UNIX_SECS   start the wall clock at that moment instead of now\n"
        "  --seed N            seed the game's random draws with N (0 to 4294967295), so a run repeats\n"
        "                      itself exactly; without it every start takes a seed from the clock\n"
        "                      (logged as \"Random seed N\")\n"
        "  --ads SETTINGS      simulated ad network, e.g. load=3,rewarded=5,skip=2,fill=0.8,immediate=0\n"
        "                      (also $STACKWORKS_ADS; headless runs complete ads at once by default)\n"
        "%s"
        "\n"
        "  --window WxH        window size in points (default 450x800)\n"
        "  --screenshot FILE   render --frames N frames (default 60), save the last as PNG, quit\n"
        "  --script FILE       play a UI script once the game is ready, then quit (--help-script);\n"
        "                      the file (a regular file of at most 1 MB) is checked before the game starts\n"
        "\n"
        "A window needs a display. Without one: --headless, or SDL_VIDEODRIVER=offscreen to draw\n"
        "(screenshots) without a display, or xvfb-run. SIGINT (Ctrl-C) and SIGTERM quit through the\n"
        "normal path, which saves.\n"
        "\n"
        "Exit status: 0 after a normal quit; 1 when the game cannot start or a script step fails;\n"
        "2 on a bad command line or script; 128 + N when signal N stopped the run (after saving).\n",
        STACKWORKS_VERSION, platform::AdCapSettings::Help());
}
