// The stackworks program itself, run headless as a player's save or a script would see it.
#include "tests/app/ProgramRun.h"

#include <algorithm>

#include <fcntl.h>
#include <spawn.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

#include "backends/store/SqlitePrefsStore.h"

extern char** environ;

namespace {

class HeadlessRunTest : public ProgramTest {};

TEST_F(HeadlessRunTest, FiveSecondsLeaveTheSaveAndAnalyticsBehind) {
    const fs::path save = mDir / "save";
    const RunResult run = Run("--headless --seconds 5 --save-dir " + save.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(save / "save.db"));
    ASSERT_TRUE(fs::exists(save / "analytics.jsonl"));
    const std::vector<std::string> events = Lines(ReadFile(save / "analytics.jsonl"));
    ASSERT_FALSE(events.empty());
    EXPECT_NE(events[0].find("\"event\": \"FactoryUnlock:0001\""), std::string::npos) << events[0];
    EXPECT_NE(run.err.find("OnApplicationQuit"), std::string::npos) << "quit went through the normal path";
}

TEST_F(HeadlessRunTest, WithoutItsAssetsTheProgramSaysWhereItLookedAndLeavesTheSaveAlone) {
    const fs::path save = mDir / "save";
    const fs::path empty = mDir / "no-assets";
    fs::create_directories(empty);
    for (const std::string& folder : {empty.string(), (mDir / "missing").string()}) {
        SCOPED_TRACE(folder);
        const RunResult run = Run("--headless --seconds 5 --save-dir " + save.string(), "STACKWORKS_ASSETS=" + folder);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "stackworks: the game's assets are missing: nothing usable in " + folder +
                               " (from STACKWORKS_ASSETS)\n")
            << "one line, before the game starts";
        EXPECT_FALSE(fs::exists(save)) << "the save is not touched";
    }
}

TEST_F(HeadlessRunTest, SecondRunContinuesTheSavedGame) {
    const fs::path save = mDir / "save";
    ASSERT_EQ(Run("--headless --frames 30 --save-dir " + save.string()).status, 0);
    const RunResult again = Run("--headless --frames 30 --save-dir " + save.string());
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("mIsFirstPlay False"), std::string::npos) << again.err;
}

TEST_F(HeadlessRunTest, LogFileHoldsEveryLineInOrder) {
    const fs::path log = mDir / "run.log";
    ASSERT_EQ(Run("--headless --frames 20 --save-dir " + (mDir / "save").string() + " --log " + log.string()).status, 0);
    const std::vector<std::string> lines = Lines(ReadFile(log));
    const std::vector<std::string> wanted = {"Init Start", "Init End", "RefDataMgr Init Start!!!",
                                             "RefDataMgr Init End!!!", "DataMgr ChangeStatus Idle=>Ready",
                                             "OnApplicationQuit", "DataMgr SaveData"};
    size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < lines.size() && !(lines[at].size() >= w.size() && lines[at].ends_with(w))) ++at;
        ASSERT_LT(at, lines.size()) << "missing or out of order: " << w;
        ++at;
    }
}

TEST_F(HeadlessRunTest, ClockOptionStartsTheWallClock) {
    const fs::path save = mDir / "save";
    ASSERT_EQ(Run("--headless --frames 30 --clock 1700000000 --save-dir " + save.string()).status, 0);
    const std::string events = ReadFile(save / "analytics.jsonl");
    EXPECT_NE(events.find("{\"t\": 1700000000, \"event\": \"FactoryUnlock:0001\"}"), std::string::npos) << events;
}

// A damaged save on the real program: the game starts from the newest backup, says so in one
// log line, and the window shows the player the notice (the picture is taken to show it).
TEST_F(HeadlessRunTest, DamagedSaveIsRestoredFromTheBackupAndThePlayerIsTold) {
    const fs::path save = mDir / "save";
    ASSERT_EQ(Run("--headless --seconds 5 --save-dir " + save.string()).status, 0);
    std::string bytes = ReadFile(save / "save.db");
    ASSERT_GT(bytes.size(), 100u);
    bytes[47] = 5;  // a schema format SQLite refuses
    std::ofstream(save / "save.db", std::ios::binary | std::ios::trunc) << bytes;

    const fs::path script = Write("look.txt", "wait 0.5\nscreenshot " + (mDir / "notice.png").string() + "\nquit\n");
    const RunResult run = Run("--script " + script.string() + " --save-dir " + save.string(), "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("restored the backup " + (save / "save.db.bak1").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("mIsFirstPlay False"), std::string::npos) << "the game goes on from the backup";
    EXPECT_TRUE(fs::exists(mDir / "notice.png"));
    bool aside = false;
    for (const auto& e : fs::directory_iterator(save)) aside |= e.path().filename().string().rfind("save.db.damaged-", 0) == 0;
    EXPECT_TRUE(aside) << "the damaged file is kept";
}

// A player moving machines: export on one, import on the other, play on. And going back to a
// backup. Each tool says in one line what it did and exits without starting the game.
TEST_F(HeadlessRunTest, SaveToolsMoveASaveAndRestoreItsBackups) {
    const fs::path home = mDir / "home";
    const fs::path away = mDir / "away";
    const fs::path code = mDir / "save.txt";
    ASSERT_EQ(Run("--headless --seconds 5 --save-dir " + home.string()).status, 0);
    EXPECT_TRUE(fs::exists(home / "save.db.bak1")) << "the quit leaves a backup";

    const RunResult exported = Run("--export-save " + code.string() + " --save-dir " + home.string());
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(Lines(exported.out).size(), 1u) << exported.out;
    EXPECT_EQ(ReadFile(code).rfind("stackworks-save 1\n", 0), 0u);

    const RunResult imported = Run("--save-dir " + away.string() + " --import-save " + code.string());
    EXPECT_EQ(imported.status, 0) << imported.err;
    const RunResult played = Run("--headless --frames 30 --save-dir " + away.string());
    EXPECT_EQ(played.status, 0);
    EXPECT_NE(played.err.find("mIsFirstPlay False"), std::string::npos) << "the imported game goes on";

    const RunResult restored = Run("--restore-backup 1 --save-dir " + home.string());
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.out.find("save.db.bak1"), std::string::npos) << restored.out;

    std::ofstream(mDir / "edited.txt") << ReadFile(code) + "i Global_Extra 1\n";
    const RunResult refused = Run("--import-save " + (mDir / "edited.txt").string() + " --save-dir " + away.string());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;

    const char* bad[] = {"--restore-backup 9", "--export-save", "--import-save", "--export-save a --import-save b",
                         "--export-save a --headless"};
    for (const char* args : bad) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.err.rfind("stackworks: ", 0), 0u) << args << ": " << run.err;
    }
}

struct ScriptCase {
    const char* name;
    const char* script;
    int status;
    const char* logged;  // a line the log must hold
    const char* args;    // more options
};

// A script's outcome is the program's exit status; every command it runs is logged.
TEST_F(HeadlessRunTest, ScriptsDriveTheRealGameAndReportFailureInTheExitStatus) {
    const ScriptCase cases[] = {
        {"unlock and collect", "wait 1\ntap WorldPanelWindow/mBtnUnlockFloor\nwait 20\nquit\n", 0,
         "script: tap WorldPanelWindow/mBtnUnlockFloor", ""},
        {"missing widget", "# nothing here\nwait 1\ntap NoSuchWindow/mBtnNothing\nwait 1\n", 1,
         "script: tap NoSuchWindow/mBtnNothing", ""},
        {"unknown command", "jump 3\n", 2, "", ""},
        {"the run's limit ends a longer script", "wait 1000\ntap NoSuchWindow/mBtnNothing\n", 0,
         "script: the run's --frames / --seconds limit ended it", "--seconds 5"},
    };
    for (const ScriptCase& c : cases) {
        const fs::path script = mDir / "play.txt";
        std::ofstream(script) << c.script;
        const fs::path log = mDir / ("script-" + std::to_string(&c - cases) + ".log");
        const RunResult run = Run("--headless --script " + script.string() + " --save-dir " + (mDir / "save").string() +
                                  " --log " + log.string() + " " + c.args);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        if (*c.logged) {
            EXPECT_NE(ReadFile(log).find(c.logged), std::string::npos) << c.name;
        }
    }
    // The first case opened floor 1 and saved it on the way out.
    EXPECT_TRUE(fs::exists(mDir / "save" / "save.db"));
}

// A running game, started in the background like a player's terminal starts it.
class BackgroundRun {
public:
    BackgroundRun(const std::string& command) {
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&mPid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) mPid = -1;
    }
    ~BackgroundRun() {
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }
    bool Started() const { return mPid > 0; }
    void Signal(int sig) { kill(mPid, sig); }
    // The exit status, or -1 when it did not end within `seconds` (or ended by a signal).
    int Wait(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int raw = 0;
            if (waitpid(mPid, &raw, WNOHANG) == mPid) {
                mPid = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t mPid = -1;
};

bool WaitForText(const fs::path& file, const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct SignalCase {
    int signal;
    const char* name;
    int status;
};

// Ctrl-C or a service manager's SIGTERM in the middle of a month-long scripted wait: the game
// quits through its normal path and what the script did is in the save.
TEST_F(HeadlessRunTest, AStopSignalEndsAScriptedRunWithASave) {
    const fs::path script = Write("long.txt", "wait 1\ntap WorldPanelWindow/mBtnUnlockFloor\nwait 2592000\n");
    for (const SignalCase c : {SignalCase{SIGTERM, "SIGTERM", 143}, SignalCase{SIGINT, "SIGINT", 130}}) {
        SCOPED_TRACE(c.name);
        const fs::path save = mDir / c.name;
        const fs::path log = mDir / (std::string(c.name) + ".log");
        BackgroundRun run("exec " + Env() + ProgramPath().string() + " --headless --script " + script.string() +
                          " --save-dir " + save.string() + " --log " + log.string() + " >/dev/null 2>&1");
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(WaitForText(log, "script: wait 2592000", 60.0)) << ReadFile(log);
        run.Signal(c.signal);
        EXPECT_EQ(run.Wait(60.0), c.status);

        const std::string text = ReadFile(log);
        const size_t stopped = text.find(std::string("Stopped by ") + c.name + ": quitting and saving");
        ASSERT_NE(stopped, std::string::npos) << text;
        EXPECT_NE(text.find("OnApplicationQuit", stopped), std::string::npos);
        EXPECT_NE(text.find("DataMgr SaveData", stopped), std::string::npos);
        backends::SqlitePrefsStore stored(backends::SavePathIn(save.string()));
        EXPECT_EQ(stored.GetInt("Fac_1_Floor_1_LV"), 1) << "the floor the script opened was saved";
        EXPECT_TRUE(stored.HasKey("Global_LastTime"));
    }
}

// One game per save folder. While a game plays, a second one and each save tool refuse with
// exit status 1 and one line, and leave the folder as it was: the running game's progress
// is what ends up in the save. Once it has quit, the tools work again.
TEST_F(HeadlessRunTest, OnlyOneGameOrSaveToolAtATimeUsesASaveFolder) {
    const fs::path save = mDir / "save";
    const fs::path log = mDir / "game.log";
    const fs::path code = mDir / "code.txt";
    ASSERT_EQ(Run("--headless --frames 30 --save-dir " + save.string()).status, 0);
    ASSERT_EQ(Run("--export-save " + code.string() + " --save-dir " + save.string()).status, 0);
    fs::remove(code);
    const fs::path script = Write("long.txt", "wait 1\ntap WorldPanelWindow/mBtnUnlockFloor\nwait 2592000\n");
    BackgroundRun game("exec " + Env() + ProgramPath().string() + " --headless --script " + script.string() +
                       " --save-dir " + save.string() + " --log " + log.string() + " >/dev/null 2>&1");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitForText(log, "script: wait 2592000", 60.0)) << ReadFile(log);

    const std::string busy = "another Stackworks is already using " + save.string();
    const std::string refused[] = {"--headless --frames 5", "--export-save " + code.string(),
                                   "--import-save " + code.string(), "--restore-backup", "--restore-backup 1"};
    for (const std::string& args : refused) {
        SCOPED_TRACE(args);
        const RunResult run = Run(args + " --save-dir " + save.string());
        EXPECT_EQ(run.status, 1);
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(busy), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(code));
    for (const auto& e : fs::directory_iterator(save)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find("before-"), std::string::npos) << name;
    }

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(60.0), 143);
    {
        backends::SqlitePrefsStore stored(backends::SavePathIn(save.string()));
        EXPECT_EQ(stored.GetInt("Fac_1_Floor_1_LV"), 1) << "the running game's save, untouched by the tools";
    }
    EXPECT_EQ(Run("--export-save " + code.string() + " --save-dir " + save.string()).status, 0);
}

// A day of play stores a day of wall time, to the second: every frame moves the wall clock by
// exactly its length. The frames are coarse (34.48 s, so the day takes a few thousand frames
// even in a sanitizer build), and 0.76 ms of each lies below a whole millisecond: dropping
// that part would lose two seconds over the day.
TEST_F(HeadlessRunTest, ADayOfPlayStoresADayOfWallTime) {
    constexpr int64_t kStart = 1700000000;            // --clock, UTC seconds
    constexpr int64_t kYearOneToUnix = 62135596800;  // stored moments count local seconds from year 1
    const fs::path save = mDir / "save";
    const RunResult run = Run("--headless --fps 0.029 --seconds 86400 --clock " + std::to_string(kStart) +
                                  " --save-dir " + save.string(),
                              "TZ=UTC");
    ASSERT_EQ(run.status, 0) << run.err;
    // "Headless run ended after N frames, S s of game time"
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    const size_t comma = last.find(", ");
    ASSERT_NE(comma, std::string::npos) << last;
    const double gameSeconds = std::stod(last.substr(comma + 2));
    ASSERT_GE(gameSeconds, 86400.0);

    backends::SqlitePrefsStore stored(backends::SavePathIn(save.string()));
    const int64_t lastTime = std::stoll(stored.GetString("Global_LastTime", "0"));
    EXPECT_NEAR(static_cast<double>(lastTime - kYearOneToUnix - kStart), gameSeconds, 1.0);
}

}  // namespace

// The wheel's draws: a fixed --seed repeats them; starts without one each take a new seed
// from the clock, so the first spin after a restart is not known in advance.
TEST_F(HeadlessRunTest, AFixedSeedRepeatsTheWheelAndEveryOtherStartDrawsAnew) {
    std::string spins = "wait 1\ntap WorldPanelWindow/mBtnUnlockFloor\nwait 1\ntap NewFloorWindow/btnOK\nwait 1\n"
                        "tap MainWindow/btnSpin\nwait 1\n";
    for (int i = 0; i < 6; ++i) spins += "tap SpinWindow/bg/btnSpin/mBtnMain\nwait 3.5\n";  // the free one and 5 ads
    const fs::path script = Write("spins.txt", spins + "quit\n");
    auto play = [&](const std::string& seed, int run) {
        const RunResult r = Run("--headless --save-dir " + (mDir / ("save" + std::to_string(run))).string() + seed +
                                " --script " + script.string());
        EXPECT_EQ(r.status, 0) << r.err;
        std::string draws, seedLine;
        for (const std::string& line : Lines(r.err)) {
            if (line.find("Get Spin: ") != std::string::npos) draws += line.substr(line.find("Get Spin: ") + 10) + ' ';
            if (line.find("Random seed ") != std::string::npos) seedLine = line;
        }
        return std::pair{seedLine, draws};
    };
    const auto a = play(" --seed 7", 1), b = play(" --seed 7", 2);
    EXPECT_NE(a.first.find("Random seed 7"), std::string::npos) << a.first;
    EXPECT_EQ(std::count(a.second.begin(), a.second.end(), ' '), 6) << a.second;
    EXPECT_EQ(a.second, b.second) << "the same seed, the same six draws";
    const auto c = play("", 3), d = play("", 4);
    EXPECT_NE(c.first.find("(from the clock)"), std::string::npos) << c.first;
    EXPECT_NE(c.first, d.first) << "each start its own seed";
    EXPECT_NE(c.second, d.second) << "and its own draws";
}
