// Every #include "folder/..." in the tree points down the layer order written in
// cmake/layers.txt (or stays in its own folder), and every game folder links what it
// includes from. Sources, tests and benchmarks are checked; tests/<folder> and
// bench/<folder> count as <folder>, with a few suites ranked by what they hold (see
// LayerOfSuite). A header of tests/ or bench/ is followed too, so a suite cannot reach up
// through another suite's fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layers {
    std::map<std::string, int> rank;
    std::map<std::string, std::vector<std::string>> links;  // what each line names after ':'

    // The folders `folder` reaches through its links, itself included.
    std::set<std::string> Reach(const std::string& folder) const {
        std::set<std::string> seen;
        std::function<void(const std::string&)> walk = [&](const std::string& f) {
            if (!seen.insert(f).second) return;
            auto it = links.find(f);
            if (it == links.end()) return;
            for (const std::string& below : it->second) walk(below);
        };
        walk(folder);
        return seen;
    }
};

Layers ReadLayers(const fs::path& root) {
    Layers layers;
    std::ifstream in(root / "cmake" / "layers.txt");
    std::string line;
    int next = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (!name.empty() && name.back() == ':') name.pop_back();
        layers.rank[name] = next++;
        std::vector<std::string>& below = layers.links[name];
        for (std::string w; words >> w;) below.push_back(w);
    }
    return layers;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// The layer a folder of tests/ or bench/ is judged as (-1: not placed). The test entry point
// sits on the engine alone; tests/game boots the whole game; the SDL suites are the desktop
// backend.
constexpr int kUnjudged = -2;
int LayerOfSuite(const std::string& tree, const std::string& suite, const Layers& layers) {
    // The balancing simulator, a program of its own over the whole game that the benchmarks
    // of several folders drive.
    if (tree == "bench" && suite == "support") return kUnjudged;
    std::string as = suite;
    if (tree == "tests" && (suite == "support" || suite == "build")) as = "platform";
    if (tree == "tests" && suite == "game") as = "launch";
    if (suite == "sdl") as = "backends";
    auto it = layers.rank.find(as);
    return it == layers.rank.end() ? -1 : it->second;
}

class IncludeChecker {
public:
    explicit IncludeChecker(fs::path root) : mRoot(std::move(root)), mLayers(ReadLayers(mRoot)) {}

    const Layers& layers() const { return mLayers; }

    // One line per include that breaks the order ("file:line: text (why)").
    std::vector<std::string> Violations() {
        std::vector<std::string> out;
        for (const auto& [folder, r] : mLayers.rank) CheckTree(mRoot / folder, folder, r, out);
        for (const char* tree : {"tests", "bench"}) {
            if (!fs::exists(mRoot / tree)) continue;
            for (const auto& suite : fs::directory_iterator(mRoot / tree)) {
                if (!suite.is_directory()) continue;
                const std::string name = suite.path().filename().string();
                const int r = LayerOfSuite(tree, name, mLayers);
                if (r == kUnjudged) continue;
                if (r < 0) {
                    if (HoldsCode(suite.path()))
                        out.push_back(Relative(suite.path()) + "/ holds code but has no layer in the include test");
                    continue;
                }
                CheckTree(suite.path(), "", r, out);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    struct Include {
        int line;
        std::string text;
        std::string target;  // the first folder of the quoted path
        std::string path;    // the quoted path
    };

    static bool HoldsCode(const fs::path& dir) {
        for (const auto& f : fs::recursive_directory_iterator(dir))
            if (f.is_regular_file() && IsSource(f.path())) return true;
        return false;
    }

    std::string Relative(const fs::path& p) const { return fs::relative(p, mRoot).string(); }

    static std::vector<Include> ReadIncludes(const fs::path& file) {
        static const std::regex kInclude(R"re(^\s*#\s*include\s*"(([a-z]+)/[^"]*)")re");
        std::vector<Include> out;
        std::ifstream in(file);
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            std::string target = m[2];
            if (target == "sdl") target = "backends";
            out.push_back({lineNo, text, target, m[1]});
        }
        return out;
    }

    // The rank of a tests/ or bench/ header's own suite, -1 when the path names none.
    int RankOfSuiteHeader(const std::string& path) const {
        static const std::regex kSuite(R"(^(tests|bench)/([a-z]+)/)");
        std::smatch s;
        if (!std::regex_search(path, s, kSuite)) return -1;
        return LayerOfSuite(s[1], s[2], mLayers);
    }

    // The highest game include a tests/ or bench/ header reaches, through the headers it
    // includes in turn ("" when none).
    std::string HighestReach(const std::string& header, std::set<std::string>& visiting) {
        if (!visiting.insert(header).second) return "";
        std::string best;
        auto rankOf = [&](const std::string& path) {
            const std::string folder = path.substr(0, path.find('/'));
            auto it = mLayers.rank.find(folder == "sdl" ? "backends" : folder);
            return it == mLayers.rank.end() ? -1 : it->second;
        };
        for (const Include& inc : ReadIncludes(mRoot / header)) {
            std::string reached = inc.path;
            if (inc.target == "tests" || inc.target == "bench") reached = HighestReach(inc.path, visiting);
            if (!reached.empty() && (best.empty() || rankOf(reached) > rankOf(best))) best = reached;
        }
        return best;
    }

    void CheckTree(const fs::path& dir, const std::string& ownFolder, int ownRank, std::vector<std::string>& out) {
        if (!fs::exists(dir)) return;
        const std::set<std::string> reach =
            ownFolder.empty() ? std::set<std::string>{} : mLayers.Reach(ownFolder);
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string where = Relative(entry.path());
            for (const Include& inc : ReadIncludes(entry.path())) {
                const std::string at = where + ":" + std::to_string(inc.line) + ": " + inc.text;
                if (inc.target == "tests" || inc.target == "bench") {
                    // Another suite's fixture: judged by that suite's layer and by what it reaches.
                    const int suiteRank = RankOfSuiteHeader(inc.path);
                    if (suiteRank == kUnjudged) continue;
                    if (suiteRank > ownRank) {
                        out.push_back(at);
                        continue;
                    }
                    std::set<std::string> visiting;
                    const std::string reached = HighestReach(inc.path, visiting);
                    const std::string folder = reached.substr(0, reached.find('/'));
                    auto it = mLayers.rank.find(folder == "sdl" ? "backends" : folder);
                    if (it != mLayers.rank.end() && it->second > ownRank)
                        out.push_back(at + " (reaches " + reached + ")");
                    continue;
                }
                auto it = mLayers.rank.find(inc.target);
                if (it == mLayers.rank.end()) continue;  // a library's own folder ("fmt/...")
                if (it->second > ownRank) {
                    out.push_back(at);
                } else if (!ownFolder.empty() && !reach.count(inc.target)) {
                    out.push_back(at + " (" + ownFolder + " does not link " + inc.target + ": name it on the line \"" +
                                  ownFolder + ":\" of cmake/layers.txt)");
                }
            }
        }
    }

    fs::path mRoot;
    Layers mLayers;
};

std::string Report(const std::vector<std::string>& found) {
    std::ostringstream report;
    for (const std::string& v : found) report << "\n  " << v;
    return report.str();
}

TEST(IncludeLayers, NoIncludePointsUpTheLayerOrder) {
    IncludeChecker checker(SW_SOURCE_DIR);
    ASSERT_GE(checker.layers().rank.size(), 5u) << "cmake/layers.txt not found or empty under " << SW_SOURCE_DIR;
    const std::vector<std::string> found = checker.Violations();
    EXPECT_TRUE(found.empty()) << found.size() << " include(s) break the layers of cmake/layers.txt:" << Report(found);
}

TEST(IncludeLayers, EachLayerLinksOnlyLayersBelowIt) {
    const Layers layers = ReadLayers(SW_SOURCE_DIR);
    for (const auto& [folder, below] : layers.links) {
        for (const std::string& b : below) {
            ASSERT_TRUE(layers.rank.count(b)) << folder << " links " << b << ", which has no layer";
            EXPECT_LT(layers.rank.at(b), layers.rank.at(folder)) << folder << " links " << b << ", which is above it";
        }
    }
}

TEST(IncludeLayers, EveryGameFolderHasALayer) {
    // A new top-level source folder must be placed in the order before it holds code.
    const fs::path root = SW_SOURCE_DIR;
    const std::map<std::string, int> rank = ReadLayers(root).rank;
    const std::vector<std::string> notCode = {"assets", "build", "cmake", "scripts", "tests", "bench", "docs"};
    for (const auto& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || name.rfind("build", 0) == 0) continue;
        if (std::find(notCode.begin(), notCode.end(), name) != notCode.end()) continue;
        bool hasCode = false;
        for (const auto& f : fs::recursive_directory_iterator(entry.path()))
            if (f.is_regular_file() && IsSource(f.path())) hasCode = true;
        if (hasCode) {
            EXPECT_TRUE(rank.count(name)) << name << "/ holds code but has no place in cmake/layers.txt";
        }
    }
}

// A small tree written for one test: a three-layer game and whatever files the case adds.
class FixtureTree : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::temp_directory_path() /
                ("include-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        Write("cmake/layers.txt", "# bottom to top\nplatform:\nframework: platform\neconomy: framework\nlaunch: economy\napp: launch\n");
        Write("platform/Log.h", "#pragma once\n");
        Write("framework/Seam.h", "#pragma once\n#include \"platform/Log.h\"\n");
        Write("economy/Coins.h", "#pragma once\n#include \"framework/Seam.h\"\n");
        Write("launch/Harness.h", "#pragma once\n#include \"economy/Coins.h\"\n");
    }
    void TearDown() override { fs::remove_all(mRoot); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((mRoot / rel).parent_path());
        std::ofstream(mRoot / rel) << text;
    }
    std::vector<std::string> Violations() { return IncludeChecker(mRoot).Violations(); }

    fs::path mRoot;
};

TEST_F(FixtureTree, ASoundTreeHasNoViolation) {
    Write("tests/support/Main.cpp", "#include \"platform/Log.h\"\n");
    Write("tests/economy/CoinsTest.cpp", "#include \"economy/Coins.h\"\n#include \"tests/framework/Fakes.h\"\n");
    Write("tests/framework/Fakes.h", "#include \"framework/Seam.h\"\n");
    Write("tests/game/BootTest.cpp", "#include \"launch/Harness.h\"\n");
    EXPECT_EQ(Violations(), std::vector<std::string>{});
}

TEST_F(FixtureTree, AnEconomyTestReachingLaunchThroughTheSupportFails) {
    Write("tests/support/Boot.h", "#pragma once\n#include \"launch/Harness.h\"\n");
    Write("tests/economy/CoinsTest.cpp", "#include \"economy/Coins.h\"\n#include \"tests/support/Boot.h\"\n");
    EXPECT_EQ(Violations(), (std::vector<std::string>{
                                "tests/economy/CoinsTest.cpp:2: #include \"tests/support/Boot.h\" (reaches launch/Harness.h)",
                                "tests/support/Boot.h:2: #include \"launch/Harness.h\"",
                            }));
}

TEST_F(FixtureTree, UpwardIncludesAreFoundWhereverTheyAre) {
    struct Case {
        std::string file, text, expected;
    } cases[] = {
        // a game folder reaching up
        {"framework/Bad.h", "#include \"economy/Coins.h\"\n", "framework/Bad.h:1: #include \"economy/Coins.h\""},
        // a test of a low layer including the game-booting fixtures directly
        {"tests/economy/BadTest.cpp", "#include \"tests/game/GameFixture.h\"\n",
         "tests/economy/BadTest.cpp:1: #include \"tests/game/GameFixture.h\""},
        // the game-booting tests rank as launch, no higher
        {"tests/game/BadTest.cpp", "#include \"app/Main.h\"\n", "tests/game/BadTest.cpp:1: #include \"app/Main.h\""},
        // a fixture two headers deep
        {"tests/framework/BadTest.cpp", "#include \"tests/framework/A.h\"\n",
         "tests/framework/BadTest.cpp:1: #include \"tests/framework/A.h\" (reaches economy/Coins.h)"},
    };
    Write("tests/framework/A.h", "#include \"tests/framework/B.h\"\n");
    Write("tests/framework/B.h", "#include \"economy/Coins.h\"\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        const std::vector<std::string> found = Violations();
        EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << Report(found);
        fs::remove(mRoot / c.file);
    }
    // Left behind: the chain itself, found at each link.
    EXPECT_EQ(Violations(), (std::vector<std::string>{
                                "tests/framework/A.h:1: #include \"tests/framework/B.h\" (reaches economy/Coins.h)",
                                "tests/framework/B.h:1: #include \"economy/Coins.h\"",
                            }));
}

TEST_F(FixtureTree, AFolderMustLinkWhatItIncludes) {
    // economy links framework only: platform comes through it, a skipped layer does not.
    Write("cmake/layers.txt", "platform:\nframework: platform\nui: framework\neconomy: framework\n");
    Write("ui/Button.h", "#pragma once\n");
    Write("economy/Ok.cpp", "#include \"platform/Log.h\"\n");
    Write("economy/Bad.cpp", "#include \"ui/Button.h\"\n");
    EXPECT_EQ(Violations(), (std::vector<std::string>{
                                "economy/Bad.cpp:1: #include \"ui/Button.h\" (economy does not link ui: name it on "
                                "the line \"economy:\" of cmake/layers.txt)",
                            }));
}

TEST_F(FixtureTree, ATestFolderWithoutALayerIsReported) {
    Write("tests/mystery/Test.cpp", "#include \"launch/Harness.h\"\n");
    Write("tests/scripts/run.txt", "wait 1\n");  // no code: nothing to judge
    EXPECT_EQ(Violations(), std::vector<std::string>{"tests/mystery/ holds code but has no layer in the include test"});
}

}  // namespace
