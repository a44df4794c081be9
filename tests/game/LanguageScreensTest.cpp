// A player's run, drawn: the main screen and the flying-reward offer before and after the
// player picks 简体中文 in the settings. The pictures must differ where the texts are.
//
// SW_SCREENSHOTS=DIR keeps the pictures (main-English.png, offer-简体中文.png, ...) there.
#include <gtest/gtest.h>

#ifdef SW_HAVE_SDL

#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/fonts/FontFace.h"
#include "backends/sdl/SdlBackend.h"
#include "platform/assets/Resources.h"
#include "screens/FlyRewardWindow.h"
#include "tests/game/UiDriver.h"

namespace fs = std::filesystem;

namespace {

// Plays the same taps in English and in Simplified Chinese, takes a picture of each screen in
// both, and measures how many pixels changed. BootUi() has to start the game before OpenWindow()
// puts a hidden SDL window on its app, and OpenWindow() has to fill in the runner's callbacks
// before Run() can play a script. Scripts write their pictures into mDir, where Difference() reads
// them back by file name.
class LanguageScreensTest : public UiFixture {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. The variable has to
        // be in place before SDL starts its video, hence its position ahead of everything else.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        UiFixture::SetUp();
        const char* keep = std::getenv("SW_SCREENSHOTS");
        // The process id keeps the temporary folders of test runs going on at the same time apart.
        mDir = keep ? fs::path(keep) : fs::temp_directory_path() / ("sw_language_screens_" + std::to_string(getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override {
        // The backend was built on the harness's app, so it is released before the base class
        // takes the game down.
        mDesk.reset();
        if (!std::getenv("SW_SCREENSHOTS")) fs::remove_all(mDir);
        UiFixture::TearDown();
    }
    // A window on the game's app; frames are drawn only for pictures, so waits run fast.
    bool OpenWindow() {
        mDesk = std::make_unique<sdl::SdlBackend>(Harness().App());
        sdl::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        const backends::FontFiles files = backends::GameFontFiles(platform::Resources::Root());
        sdl::FontSetup fonts(files.main);
        fonts.fallbackFont = files.fallback;
        if (auto terms = platform::Resources::LoadText("Stackworks/Localization/Terms")) fonts.fallbackText = *terms;
        // mDesk stays set on failure, because the test prints mDesk->Error() in its assertion
        // message.
        if (!mDesk->Open(wo, fonts)) return false;
        Harness().App().SetRenderer(nullptr);
        mRunner.delta = kDelta;
        mRunner.stepFrames = [this](int n) {
            for (int i = 0; i < n; ++i) mDesk->StepFrame(kDelta);
        };
        using Kind = sdl::SdlBackend::PointerKind;
        mRunner.down = [this](glm::vec2 p) { mDesk->QueuePointer(Kind::Down, p); };
        mRunner.move = [this](glm::vec2 p) { mDesk->QueuePointer(Kind::Move, p); };
        mRunner.up = [this](glm::vec2 p) { mDesk->QueuePointer(Kind::Up, p); };
        mRunner.screenshot = [this](const std::string& file, std::string& error) {
            // The renderer is attached for exactly one frame and taken off again before the result
            // is looked at, so a failed picture does not leave drawing switched on for the waits
            // that follow.
            Harness().App().SetRenderer(mDesk->Renderer());
            const bool ok = mDesk->StepFrame(kDelta, (mDir / file).string());
            Harness().App().SetRenderer(nullptr);
            if (!ok) error = "cannot write " + file;
            return ok;
        };
        return true;
    }
    void Run(const std::string& text) {
        // The ASSERT below returns from Run() only. A failed script marks the test as failed, but
        // the test body goes on with its next line.
        const UiScriptResult r = UiScript(mRunner).RunText(text);
        ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.error;
    }
    // Share of pixels that differ between two pictures of the same size.
    double Difference(const std::string& a, const std::string& b) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0, n = 0;
        // The final 3 asks stb for three channels whatever the file holds, which the 3 * i
        // indexing below depends on.
        unsigned char* p = stbi_load((mDir / a).string().c_str(), &w1, &h1, &n, 3);
        unsigned char* q = stbi_load((mDir / b).string().c_str(), &w2, &h2, &n, 3);
        // Stays -1 when a picture cannot be read or the sizes differ, and so fails the lower bound
        // in the test.
        double share = -1.0;
        if (p && q && w1 == w2 && h1 == h2) {
            size_t differ = 0;
            const size_t count = static_cast<size_t>(w1) * h1;
            // A pixel counts when its three channel differences add up to more than 48: 20 + 20 +
            // 8 does not count, 20 + 20 + 9 does. Slight shifts in shade are ignored this way.
            for (size_t i = 0; i < count; ++i)
                if (std::abs(p[3 * i] - q[3 * i]) + std::abs(p[3 * i + 1] - q[3 * i + 1]) + std::abs(p[3 * i + 2] - q[3 * i + 2]) > 48)
                    ++differ;
            share = static_cast<double>(differ) / static_cast<double>(count);
        }
        stbi_image_free(p);
        stbi_image_free(q);
        return share;
    }

    static constexpr float kDelta = 1.0f / 60.0f;
    fs::path mDir;
    std::unique_ptr<sdl::SdlBackend> mDesk;
    FunctionScriptRunner mRunner;
};

TEST_F(LanguageScreensTest, TheMainScreenAndTheOfferReadInChineseOnceThePlayerChoosesIt) {
    ASSERT_TRUE(BootUi());
    ASSERT_TRUE(OpenWindow()) << mDesk->Error();
    const std::string offer = "wait 0.6\nscreenshot offer-{0}.png\ntap FlyRewardWindow/btnClose\nwait 0.6\n";
    auto shots = [&](const std::string& language) {
        Run("wait 0.6\nscreenshot main-" + language + ".png\n");
        // Opened from code, then closed by the script's tap on btnClose, so each round starts and
        // ends on the bare main screen.
        FlyRewardWindow::OpenWindow(FlyRewardType::Boost);
        // Works on a copy, so the template keeps its {0} for the second language; 3 is the length
        // of that placeholder.
        Run(std::string(offer).replace(offer.find("{0}"), 3, language));
    };
    shots("English");
    // Closes both windows again after the choice. One left open would cover the main screen and be
    // counted as a difference.
    Run("tap MainWindow/btnSetting\nwait 0.6\ntap SettingsWindow/mBtnLanguage\nwait 0.6\n"
        "tap LanguagesWindow/Lang2\nwait 0.3\ntap LanguagesWindow/mBtnClose\nwait 0.6\n"
        "tap SettingsWindow/mBtnClose\nwait 0.6\n");
    shots("简体中文");
    // Only the words change: a few per cent of the picture, not the whole of it.
    for (const char* screen : {"main", "offer"}) {
        SCOPED_TRACE(screen);
        const double share = Difference(std::string(screen) + "-English.png", std::string(screen) + "-简体中文.png");
        // The bounds are 0.2 % and 20 % of the pixels. Too few means that the texts did not
        // change, too many that something besides them did.
        EXPECT_GT(share, 0.002);
        EXPECT_LT(share, 0.2);
    }
}

}  // namespace

#else

// Keeps the test's name in builds without SDL, where it is reported as skipped instead of
// vanishing from the list.
TEST(LanguageScreensTest, NeedsTheDesktopBackend) { GTEST_SKIP() << "built without SDL"; }

#endif
