// Offscreen window runs of the program: --debug draws the developer menu over the game, a
// normal run draws none.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stackworks";
}

struct Picture {
    int w = 0, h = 0;
    std::string rgb;
};

Picture Load(const fs::path& png) {
    Picture p;
    int n = 0;
    unsigned char* px = stbi_load(png.c_str(), &p.w, &p.h, &n, 3);
    if (!px) return p;
    p.rgb.assign(reinterpret_cast<const char*>(px), static_cast<size_t>(p.w) * p.h * 3);
    stbi_image_free(px);
    return p;
}

// Pixels inside the rows [y0, y1) that differ clearly between two pictures of one size.
int Differing(const Picture& a, const Picture& b, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.w; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.w + x) * 3;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(static_cast<unsigned char>(a.rgb[i + c]) - static_cast<unsigned char>(b.rgb[i + c]));
            if (d > 30) ++count;
        }
    return count;
}

class DebugWindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/stackworks-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mDir = pattern;
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The program's log of an offscreen run; its status in `status`.
    std::string Run(const std::string& name, const std::string& args, int& status) {
        const fs::path log = mDir / (name + ".log");
        // Mesa's driver is unloaded before a sanitizer's leak check runs, so the few blocks it
        // keeps cannot be told from ours; the game's own leaks are checked in-process.
        const std::string cmd = "env -u STACKWORKS_HOME -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=detect_leaks=0 " +
                                ProgramPath().string() + " " + args + " --save-dir " + (mDir / name).string() +
                                " --log " + log.string() + " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mDir;
};

TEST_F(DebugWindowRun, DebugRunsDrawTheMenuAndNormalRunsDoNot) {
    int status = -1;
    const fs::path plainPng = mDir / "plain.png", debugPng = mDir / "debug.png";
    const std::string plainLog = Run("plain", "--frames 20 --screenshot " + plainPng.string(), status);
    ASSERT_EQ(status, 0) << plainLog;
    const std::string debugLog = Run("debug", "--debug --frames 20 --screenshot " + debugPng.string(), status);
    ASSERT_EQ(status, 0) << debugLog;

    EXPECT_EQ(plainLog.find("Debug menu on"), std::string::npos) << "the shipped configuration has no menu";
    EXPECT_NE(debugLog.find("Debug menu on (F1 hides it)"), std::string::npos);

    const Picture plain = Load(plainPng), debug = Load(debugPng);
    ASSERT_EQ(plain.w, 450);
    ASSERT_EQ(plain.h, 800);
    ASSERT_EQ(debug.w, plain.w);
    ASSERT_EQ(debug.h, plain.h);
    // The status box and the first rows of buttons cover the top of the screen.
    EXPECT_GT(Differing(plain, debug, 0, 210), 450 * 210 / 4);
}

}  // namespace
