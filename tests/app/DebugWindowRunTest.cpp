// Offscreen window runs of the program: --debug draws the developer menu over the game, a
// normal run draws none.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

#include "tests/app/ProgramRun.h"

namespace {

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
            for (int c = 0; c < 3; ++c)
                d += std::abs(static_cast<unsigned char>(a.rgb[i + c]) - static_cast<unsigned char>(b.rgb[i + c]));
            if (d > 30) ++count;
        }
    return count;
}

class DebugWindowRun : public ProgramTest {
protected:
    // An offscreen window run of 20 frames that saves the last one as `name`.png.
    RunResult Shot(const std::string& name, const std::string& args) {
        return Run(args + " --frames 20 --screenshot " + (mDir / (name + ".png")).string() + " --save-dir " +
                       (mDir / name).string(),
                   "-u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    }
};

TEST_F(DebugWindowRun, DebugRunsDrawTheMenuAndNormalRunsDoNot) {
    const RunResult plain = Shot("plain", "");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const RunResult debug = Shot("debug", "--debug");
    ASSERT_EQ(debug.status, 0) << debug.err;

    EXPECT_EQ(plain.err.find("Debug menu on"), std::string::npos) << "the shipped configuration has no menu";
    EXPECT_NE(debug.err.find("Debug menu on (F1 hides it)"), std::string::npos);

    const Picture a = Load(mDir / "plain.png"), b = Load(mDir / "debug.png");
    ASSERT_EQ(a.w, 450);
    ASSERT_EQ(a.h, 800);
    ASSERT_EQ(b.w, a.w);
    ASSERT_EQ(b.h, a.h);
    // The status box and the first rows of buttons cover the top of the screen.
    EXPECT_GT(Differing(a, b, 0, 210), 450 * 210 / 4);
}

}  // namespace
