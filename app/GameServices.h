#pragma once
// The outside services both runners install before the game starts: the log file, the
// data folder with its save store and analytics log, and the simulated ad network.

#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace platform {
class SimulatedAdNetwork;
}
namespace backends {
class SaveFolderLock;
}

struct GameServices {
    std::string dataDir;
    std::shared_ptr<backends::SaveFolderLock> folderLock;  // held for the whole run
    std::shared_ptr<platform::SimulatedAdNetwork> ads;
};

// Whether the assets folder holds the game's data; false after printing one line that names
// the folder (or folders) looked in. Checked before anything touches the save.
bool CheckGameAssets();

// Returns 0, or the exit status after printing one line that says what is wrong
// (1: cannot start, another game already uses the data folder; 2: bad settings). `immediateAds`: ads complete at once unless told otherwise.
int InstallGameServices(const CommandLine& options, bool immediateAds, GameServices& out);

// After the game scene exists: holds the frame-rate governor at the level --quality asks for.
void ApplyQualityOption(const CommandLine& options);
// After the game has shut down: the save store finishes writing and makes its quit backup
// while the log is still there; the ad network writes its counts.
void CloseGameServices(GameServices& services);
