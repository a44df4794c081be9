/*
 * Prepares what a run needs around the game and takes it down again. InstallGameServices works in
 * a strict order: settings, log file, data folder, folder lock, and only then the store, analytics
 * and ads that use the folder. It stops at the first failure with one line on stderr and a nonzero
 * status. The runner keeps the filled GameServices until it returns, and calls CloseGameServices
 * once the game is down.
 */
#include "app/GameServices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/services/AnalyticsLog.h"
#include "backends/services/SimulatedAdNetwork.h"
#include "backends/store/SaveFolderLock.h"
#include "backends/store/SqlitePrefsStore.h"
#include "framework/DebugMgr.h"
#include "framework/DynamicFrameMgr.h"
#include "framework/GameTexts.h"
#include "framework/LocaleLanguage.h"
#include "launch/Init.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/assets/Resources.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"

bool CheckGameAssets() {
    namespace fs = std::filesystem;
    const fs::path root = platform::Resources::Root();
    // Passing an error code picks the overloads that do not throw, so an unreadable folder counts
    // as missing assets.
    std::error_code ec;
    // The term table and the reference tables: without them there is no game to play.
    if (fs::is_regular_file(root / "Stackworks" / "Localization" / "Terms.tsv", ec) &&
        fs::is_directory(root / "refdata", ec))
        return true;
    // Made absolute for the message: a root of "assets" under /games is shown as /games/assets.
    const std::string folder = fs::absolute(root, ec).lexically_normal().string();
    const char* env = std::getenv("STACKWORKS_ASSETS");
    // A variable that is set but empty is treated as not set.
    const std::string where = env && *env ? " (from STACKWORKS_ASSETS)"
                              : root == "assets" ? " (no assets folder beside the program either)"
                                                 : "";
    std::fprintf(stderr, "stackworks: the game's assets are missing: nothing usable in %s%s\n", folder.c_str(),
                 where.c_str());
    return false;
}

int InstallGameServices(const CommandLine& options, bool immediateAds, GameServices& out) {
    platform::SimulatedAdSettings adSettings = platform::SimulatedAdSettings::FromEnvironment(immediateAds);
    // Collected here and logged only after the log file is set, so that the warnings reach it too.
    std::vector<std::string> refusedAds;
    if (!options.ads.empty()) {
        std::string error;
        // Parse gets the settings already filled from the environment, so --ads is applied after
        // them.
        if (!platform::SimulatedAdSettings::Parse(options.ads, adSettings, error, &refusedAds)) {
            std::fprintf(stderr, "stackworks: --ads: %s\n", error.c_str());
            return 2;
        }
    }
    if (!options.logFile.empty() && !platform::Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "stackworks: cannot write the log file '%s'\n", options.logFile.c_str());
        return 1;
    }
    for (const std::string& line : refusedAds) platform::Log::Warning(line);
    DebugMgr::SetDebug(options.debug);
    Init::SetSeed(options.seed);
    platform::Log::SetConsoleDebug(options.debug);

    out.dataDir = backends::ResolveDataDir(options.saveDir);
    if (out.dataDir.empty()) {
        std::fprintf(stderr, "stackworks: no usable data folder (see --save-dir)\n");
        return 1;
    }
    // Before anything reads or writes the folder: a second game on it would mix two saves.
    std::string lockWhy;
    // The text has two uses: with no lock it is the reason for stopping, with a lock it is a
    // remark that is logged as a warning and the run goes on.
    out.folderLock = backends::SaveFolderLock::Take(out.dataDir, lockWhy);
    if (!out.folderLock) {
        std::fprintf(stderr, "stackworks: %s\n", lockWhy.c_str());
        return 1;
    }
    if (!lockWhy.empty()) platform::Log::Warning("Data folder " + out.dataDir + ": " + lockWhy);
    platform::SetPrefs(std::make_unique<backends::SqlitePrefsStore>(backends::SavePathIn(out.dataDir)));
    // A first start speaks the device's language; a stored choice wins over it.
    GameTexts::SetDeviceLanguage(LanguageForLocale(LocaleVars::FromEnvironment()));
    platform::SetAnalytics(std::make_shared<platform::AnalyticsLog>(out.dataDir));
    // Set after both sources of settings have been read, so the state file is placed in the locked
    // data folder whatever they say.
    adSettings.statePath = (std::filesystem::path(out.dataDir) / "ad-network.txt").string();
    // Shared between the platform and the runner, which needs it again for SaveState and, in a
    // window run, for the overlay.
    out.ads = std::make_shared<platform::SimulatedAdNetwork>(adSettings);
    platform::SetAds(out.ads);
    return 0;
}

void ApplyQualityOption(const CommandLine& options) {
    if (options.quality.empty()) return;
    // Without a governor the option has no effect, so call this after the game has started. A word
    // not listed below leaves the level as it is.
    DynamicFrameMgr* governor = DynamicFrameMgr::Instance();
    if (!governor) return;
    if (options.quality == "high") governor->mForceDynamicType = DynamicType::High;
    else if (options.quality == "normal") governor->mForceDynamicType = DynamicType::Normal;
    else if (options.quality == "low") governor->mForceDynamicType = DynamicType::Low;
    else if (options.quality == "off") governor->mForceDynamicType = DynamicType::Disable;
}

// The folder lock is not released here. It stays with the runner's GameServices until that goes
// out of scope, so the folder is still held during these last writes.
void CloseGameServices(GameServices& services) {
    platform::SetPrefs(nullptr);
    // Null when no ad network was installed.
    if (services.ads) services.ads->SaveState();
}
