// Every script in tests/scripts/ played by the real program, as a player would: a headless
// run (or, for a script marked "# window", a window run on the offscreen video driver) that
// must end with status 0 and log each "# expect:" line of the script, in order.
//
// A script's header comments:
//   # expect: TEXT     a line of the log that must appear (after the previous expectation)
//   # never: TEXT      text that must appear nowhere in the log
//   # args: ARGS       extra command-line arguments (for example --seconds 60)
//   # window           run with a window (offscreen); screenshot steps write into a temp folder
//   # env: VAR=VALUE   an environment variable for the run (the locale's are unset otherwise)
//   # sound            also open sound on SDL's disk driver and check the mix it wrote: some
//                      sound, and not one sample at full scale (a clipped, crackling mix)
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stackworks"; }

struct Script {
    fs::path path;
    std::vector<std::string> expects;
    std::vector<std::string> nevers;
    std::string args;
    std::string env;
    bool window = false;
    bool sound = false;
};

Script ReadScript(const fs::path& path) {
    Script s{path, {}, {}, {}, {}, false, false};
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto after = [&](const std::string& tag) { return line.substr(tag.size()); };
        if (line.rfind("# expect: ", 0) == 0) s.expects.push_back(after("# expect: "));
        if (line.rfind("# never: ", 0) == 0) s.nevers.push_back(after("# never: "));
        if (line.rfind("# args: ", 0) == 0) s.args += ' ' + after("# args: ");
        if (line.rfind("# env: ", 0) == 0) s.env += after("# env: ") + ' ';
        if (line == "# window") s.window = true;
        if (line == "# sound") s.sound = true;
    }
    return s;
}

std::vector<fs::path> Scripts() {
    std::vector<fs::path> out;
    const fs::path dir = fs::path(SW_SOURCE_DIR) / "tests" / "scripts";
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".txt") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game mixes in 32-bit float (native order), which is what the disk driver writes.
struct MixFigures {
    size_t samples = 0;
    size_t fullScale = 0;
    float peak = 0.0f;
};

MixFigures ReadMix(const fs::path& path) {
    MixFigures m;
    std::ifstream in(path, std::ios::binary);
    constexpr float kFullScale = 32767.0f / 32768.0f;  // what a 16-bit device would clamp
    for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) {
        ++m.samples;
        const float a = std::isfinite(x) ? std::fabs(x) : 2.0f;
        if (a >= kFullScale) ++m.fullScale;
        m.peak = std::max(m.peak, a);
    }
    return m;
}

class PlayerScriptsTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(PlayerScriptsTest, PlaysToTheEndAndLogsWhatItExpects) {
    const Script script = ReadScript(GetParam());
    ASSERT_FALSE(script.expects.empty()) << script.path << " has no '# expect:' line";
    char pattern[] = "/tmp/stackworks-script-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path log = dir / "out.txt";
    const fs::path mix = dir / "mix.raw";
    std::string mode = script.window ? "SDL_VIDEODRIVER=offscreen " : "";
    if (script.sound) mode += "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + mix.string() + ' ';
    const std::string cmd = "cd " + dir.string() + " && env -u STACKWORKS_HOME -u STACKWORKS_ADS -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG HOME=" +
                            dir.string() + " " + mode + script.env + ProgramPath().string() + (script.window ? "" : " --headless") +
                            " --save-dir " + (dir / "save").string() + script.args + " --script " +
                            script.path.string() + " >" + log.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string out = ReadFile(log);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << out;
    size_t at = 0;
    for (const std::string& want : script.expects) {
        const size_t found = out.find(want, at);
        EXPECT_NE(found, std::string::npos) << "missing (or out of order): " << want << "\n" << out;
        if (found == std::string::npos) break;
        at = found + want.size();
    }
    for (const std::string& never : script.nevers) {
        const size_t found = out.find(never);
        EXPECT_EQ(found, std::string::npos) << "logged although it must not be: " << never << "\n"
                                           << out.substr(found == std::string::npos ? 0 : found, 400);
    }
    if (script.sound) {
        const MixFigures m = ReadMix(mix);
        EXPECT_GT(m.samples, 44100u) << "less than half a second of sound was mixed\n" << out;
        EXPECT_GT(m.peak, 0.1f) << "the mix is (nearly) silent";
        EXPECT_EQ(m.fullScale, 0u) << "clipped samples in " << m.samples << ", peak " << m.peak;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayerScriptsTest, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
