// The stackworks program itself, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program sits one folder above the test programs (build/tests/ -> build/stackworks).
fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stackworks";
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        char pattern[] = "/tmp/stackworks-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
    }
    void TearDown() override { fs::remove_all(mDir); }

    RunResult Run(const std::string& args) {
        const fs::path out = mDir / "stdout.txt";
        const fs::path err = mDir / "stderr.txt";
        // A clean environment for the data folder: only --save-dir decides it.
        const std::string cmd = "env -u STACKWORKS_HOME -u STACKWORKS_ADS HOME=" + mDir.string() + " " +
                                ProgramPath().string() + " " + args + " >" + out.string() + " 2>" + err.string();
        RunResult result;
        const int raw = std::system(cmd.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    fs::path mDir;
};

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
                                             "RefDataMgr Init End!!!", "DataMgr ChangeStatus Idle=>Ready Idle=>Ready",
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

TEST_F(HeadlessRunTest, BadCommandLinesExitWithStatusTwo) {
    const char* bad[] = {"--bogus", "--frames", "--frames 0", "--frames ten", "--seconds -1", "--fps 0",
                         "--clock yesterday", "--save-dir", "--ads fill=lots --headless --frames 1",
                         "--window 10x10", "--window wide", "--script", "--screenshot"};
    for (const char* args : bad) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(Lines(run.err).size(), 1u) << args << ": " << run.err;
        EXPECT_EQ(run.err.rfind("stackworks: ", 0), 0u) << args;
    }
}

TEST_F(HeadlessRunTest, HelpListsEveryOption) {
    const RunResult run = Run("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"--help", "--version", "--headless", "--frames", "--seconds", "--fps", "--realtime",
                               "--save-dir", "--log", "--debug", "--clock", "--ads", "--window", "--screenshot",
                               "--script"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

struct ScriptCase {
    const char* name;
    const char* script;
    int status;
    const char* logged;  // a line the log must hold
};

// A script's outcome is the program's exit status; every command it runs is logged.
TEST_F(HeadlessRunTest, ScriptsDriveTheRealGameAndReportFailureInTheExitStatus) {
    const ScriptCase cases[] = {
        {"unlock and collect", "wait 1\ntap WorldPanelWindow/mBtnUnlockFloor\nwait 20\nquit\n", 0,
         "script: tap WorldPanelWindow/mBtnUnlockFloor"},
        {"missing widget", "# nothing here\nwait 1\ntap NoSuchWindow/mBtnNothing\nwait 1\n", 1,
         "script: tap NoSuchWindow/mBtnNothing"},
        {"unknown command", "jump 3\n", 1, ""},
    };
    for (const ScriptCase& c : cases) {
        const fs::path script = mDir / "play.txt";
        std::ofstream(script) << c.script;
        const fs::path log = mDir / ("script-" + std::to_string(&c - cases) + ".log");
        const RunResult run = Run("--headless --script " + script.string() + " --save-dir " + (mDir / "save").string() +
                                  " --log " + log.string());
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        if (*c.logged) {
            EXPECT_NE(ReadFile(log).find(c.logged), std::string::npos) << c.name;
        }
    }
    // The first case opened floor 1 and saved it on the way out.
    EXPECT_TRUE(fs::exists(mDir / "save" / "save.db"));
}

}  // namespace
