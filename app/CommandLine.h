#pragma once
// The stackworks command line.

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool help = false;
    bool helpScript = false;
    bool version = false;
    bool headless = false;
    bool realtime = false;
    bool debug = false;
    std::optional<int64_t> frames;        // stop after N frames
    std::optional<double> seconds;        // stop after S seconds of game time
    double fps = 60.0;                    // fixed frame rate of a headless run
    std::string saveDir;                  // "" = the default data folder
    std::string logFile;
    std::optional<int64_t> clockStart;    // wall clock start, Unix seconds
    std::optional<uint32_t> seed;         // fixed random seed (default: one from the clock)
    std::string ads;                      // simulated ad network settings ("load=3,fill=0.5")
    std::string screenshot;               // save the last frame as PNG (window runs; --frames defaults to 60)
    std::string script;                   // UI automation script to run
    std::string quality;                  // forced quality level ("high", "normal", "low", "off"); "" = automatic
    int windowWidth = 450;                // window size in points (portrait)
    int windowHeight = 800;
};

// Frames a --screenshot run renders when neither --frames nor --seconds says.
constexpr int64_t kScreenshotDefaultFrames = 60;

// Parses argv. On a bad option, value or combination returns false with a one-line `error`.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
void PrintHelp();
