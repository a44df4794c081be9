#pragma once
// Runs the stackworks program itself, as a player or a script would: a clean environment,
// a temporary folder for saves and files, the exit status and both outputs.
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

// The program sits one folder above the test programs (build/tests/ -> build/stackworks).
inline fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stackworks"; }

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    // What a user sees first: stdout's first line, else stderr's.
    std::string FirstLine() const {
        const std::vector<std::string> lines = Lines(out.empty() ? err : out);
        return lines.empty() ? std::string() : lines.front();
    }
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        // Saves go to memory-backed storage where there is some: a run saves every minute of
        // game time, and a day of it on a real disk is mostly waiting for fsync.
        const std::string base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/stackworks-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern;
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The environment of a run: only --save-dir decides the data folder, no ad settings;
    // `extra` unsets (-u NAME) or sets (NAME=value) more.
    std::string Env(const std::string& extra = "") const {
        return "env -u STACKWORKS_HOME -u STACKWORKS_ADS " + extra + " HOME=" + mDir.string() + " ";
    }

    RunResult Run(const std::string& args, const std::string& env = "") {
        const fs::path out = mDir / "stdout.txt";
        const fs::path err = mDir / "stderr.txt";
        const std::string cmd =
            Env(env) + ProgramPath().string() + " " + args + " >" + out.string() + " 2>" + err.string();
        RunResult result;
        const int raw = std::system(cmd.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadFile(out);
        result.err = ReadFile(err);
        return result;
    }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = mDir / name;
        std::ofstream(file) << text;
        return file;
    }

    fs::path mDir;
};
