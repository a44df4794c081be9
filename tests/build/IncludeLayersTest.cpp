// Every #include "folder/..." in the tree points down the layer order written in
// cmake/layers.txt (or stays in its own folder). Sources, tests and benchmarks are checked;
// tests/<folder> and bench/<folder> count as <folder> (the SDL suites as backends).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = SW_SOURCE_DIR;

std::map<std::string, int> ReadLayers() {
    std::map<std::string, int> rank;
    std::ifstream in(kRoot / "cmake" / "layers.txt");
    std::string line;
    int next = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        rank[line] = next++;
    }
    return rank;
}

struct Violation {
    std::string file;
    int line;
    std::string include;
};

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// The layer a folder of tests/ or bench/ is judged as; -1 for the shared test support, which
// may reach every layer (it boots the whole game for the suites).
int LayerOfSuite(const std::string& suite, const std::map<std::string, int>& rank) {
    if (suite == "support" || suite == "build") return -1;
    if (suite == "sdl") return rank.at("backends");
    auto it = rank.find(suite);
    return it == rank.end() ? -1 : it->second;
}

void Check(const fs::path& dir, int ownRank, const std::map<std::string, int>& rank, std::vector<Violation>& out) {
    if (!fs::exists(dir) || ownRank < 0) return;
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([a-z]+)/)");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        std::ifstream in(entry.path());
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            std::string target = m[1];
            if (target == "tests" || target == "bench") {
                // A shared fixture of another suite: judged by that suite's layer.
                static const std::regex kSuite(R"(^\s*#\s*include\s*"(?:tests|bench)/([a-z]+)/)");
                std::smatch s;
                if (!std::regex_search(text, s, kSuite)) continue;
                const int suiteRank = LayerOfSuite(s[1], rank);
                if (suiteRank > ownRank) out.push_back({fs::relative(entry.path(), kRoot).string(), lineNo, text});
                continue;
            }
            if (target == "sdl") target = "backends";
            auto it = rank.find(target);
            if (it == rank.end()) continue;  // a library's own folder ("fmt/...")
            if (it->second > ownRank) out.push_back({fs::relative(entry.path(), kRoot).string(), lineNo, text});
        }
    }
}

}  // namespace

TEST(IncludeLayers, NoIncludePointsUpTheLayerOrder) {
    const std::map<std::string, int> rank = ReadLayers();
    ASSERT_GE(rank.size(), 5u) << "cmake/layers.txt not found or empty under " << kRoot;
    std::vector<Violation> found;
    for (const auto& [folder, r] : rank) Check(kRoot / folder, r, rank, found);
    for (const char* tree : {"tests", "bench"}) {
        if (!fs::exists(kRoot / tree)) continue;
        for (const auto& suite : fs::directory_iterator(kRoot / tree)) {
            if (!suite.is_directory()) continue;
            Check(suite.path(), LayerOfSuite(suite.path().filename().string(), rank), rank, found);
        }
    }
    std::ostringstream report;
    for (const Violation& v : found) report << "\n  " << v.file << ":" << v.line << ": " << v.include;
    EXPECT_TRUE(found.empty()) << found.size() << " include(s) point up the layer order of cmake/layers.txt:"
                               << report.str();
}

TEST(IncludeLayers, EveryGameFolderHasALayer) {
    // A new top-level source folder must be placed in the order before it holds code.
    const std::map<std::string, int> rank = ReadLayers();
    const std::vector<std::string> notCode = {"assets", "build", "cmake", "scripts", "tests", "bench", "docs"};
    for (const auto& entry : fs::directory_iterator(kRoot)) {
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
