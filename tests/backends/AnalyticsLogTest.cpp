// The analytics log: one JSON line per design event, appended, never throwing at the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/services/AnalyticsLog.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"

namespace fs = std::filesystem;
using platform::AnalyticsLog;

namespace {

// Each test gets a folder of its own and a fixed global clock, writes design events through a log
// object and then reads the files back from disk. The fixture does not create the folder, so the
// log has to make it when it writes. The clock is shared with the global clock setting, so
// advancing it changes the time stamped on later events. The last test leaves files aside and
// exercises the replaceable global analytics service.
class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs and neighbouring tests out of each other's
        // files.
        mDir = fs::temp_directory_path() / ("analytics_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        // 2026-01-01 12:00:00 UTC
        mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 1, 1, 12, 0, 0, 0, 4}, 0);
        platform::SetClock(mClock);
    }
    void TearDown() override {
        // The clock is global to the process, so the fixed one must not stay behind for later
        // tests.
        platform::SetClock(std::make_shared<platform::SystemClock>());
        fs::remove_all(mDir);
    }
    std::vector<std::string> Lines() const {
        // A file that does not exist gives an empty list: the stream fails to open and getline
        // stops at once.
        std::ifstream in(mDir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path mDir;
    std::shared_ptr<platform::FixedClock> mClock;
};

}  // namespace

TEST_F(AnalyticsLogTest, AppendsOneLinePerEventWithTheUnixTime) {
    const int64_t t0 = mClock->UnixSeconds();
    ASSERT_EQ(t0, 1767268800);
    {
        AnalyticsLog log(mDir.string());
        log.DesignEvent("FloorUnlock:0001_001");
        // 1767268800 + 61 = 1767268861, the stamp of the second line. The clock is not moved
        // again, so the line of the later session carries it too.
        mClock->Advance(61.0);
        log.DesignEvent("PrestigeUp:0002_010_003");
        EXPECT_EQ(log.FilePath(), (mDir / "analytics.jsonl").string());
    }
    // A new session appends to what is there.
    AnalyticsLog later(mDir.string());
    later.DesignEvent("AdTotalCount:0004");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "{\"t\": 1767268800, \"event\": \"FloorUnlock:0001_001\"}",
                           "{\"t\": 1767268861, \"event\": \"PrestigeUp:0002_010_003\"}",
                           "{\"t\": 1767268861, \"event\": \"AdTotalCount:0004\"}",
                       }));
}

TEST_F(AnalyticsLogTest, EveryLineIsValidJsonWhateverTheEventName) {
    // The invalid UTF-8 name must stay last, because the loop below skips the exact comparison for
    // the last index.
    const std::vector<std::string> names = {"quote\"inside", "back\\slash", "new\nline", "tab\there", "中文事件",
                                            std::string("bad\xff" "utf8")};
    AnalyticsLog log(mDir.string());
    for (const std::string& name : names) log.DesignEvent(name);
    const std::vector<std::string> lines = Lines();
    // A raw newline written from "new\nline" would give seven lines for six names.
    ASSERT_EQ(lines.size(), names.size()) << "an event name never splits a line";
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // With false as third argument a parse error gives a discarded value instead of an
        // exception. The ASSERT after it matters, since at() on such a value would throw.
        const nlohmann::json parsed = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(parsed.is_discarded());
        EXPECT_EQ(parsed.at("t").get<int64_t>(), 1767268800);
        if (i + 1 < names.size()) {  // the bad UTF-8 name comes back with a replacement character
            EXPECT_EQ(parsed.at("event").get<std::string>(), names[i]);
        }
    }
}

TEST_F(AnalyticsLogTest, UnwritableFolderIsReportedOnceAndWritingResumesWhenFixed) {
    fs::create_directories(mDir.parent_path());
    // A regular file at the folder's path makes creating the folder fail, even when the tests run
    // as root.
    std::ofstream(mDir) << "a file where the folder should be";
    AnalyticsLog log(mDir.string());
    platform::LogCapture capture;
    log.DesignEvent("FactoryUnlock:0001");
    log.DesignEvent("FactoryUnlock:0002");
    // Two events are lost but one error is logged, and it names the first of them.
    ASSERT_EQ(capture.Count(platform::LogLevel::Error), 1);
    EXPECT_NE(capture.Texts(platform::LogLevel::Error).front().find("FactoryUnlock:0001 lost"), std::string::npos);

    fs::remove(mDir);
    log.DesignEvent("FactoryUnlock:0003");
    // Lost events are not queued: 0001 and 0002 stay missing after the folder becomes writable.
    EXPECT_EQ(Lines(), std::vector<std::string>{"{\"t\": 1767268800, \"event\": \"FactoryUnlock:0003\"}"});
    log.DesignEvent("FactoryUnlock:0004");
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
}

// A file never grows past its limit: full, it becomes ".1", ".1" becomes ".2", and ".2" goes.
// Every line is whole in exactly one file, and the newest lines are always kept.
TEST_F(AnalyticsLogTest, FullFileRotatesKeepingThreeFiles) {
    const std::string line = AnalyticsLog::FormatLine(1767268800, "Event:0000");
    // The line length has to include the newline for four lines to fit exactly. Every event here
    // formats to the same length, as the clock stands still and the numbers are padded to four
    // digits.
    const long limit = static_cast<long>(line.size()) * 4;  // four lines a file
    AnalyticsLog log(mDir.string(), limit);
    // For i = 7 this puts three zeros before "7", giving "Event:0007".
    for (int i = 0; i < 30; ++i) log.DesignEvent("Event:" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i));
    auto lines = [&](const std::string& name) {
        std::ifstream in(mDir / name);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l).at("event").get<std::string>());
        return out;
    };
    // Thirty events fill seven files of four (0000 to 0027) and leave two in the current one. The
    // two newest full files survive as .1 and .2; 0000 to 0019 are gone.
    EXPECT_EQ(lines("analytics.jsonl"), (std::vector<std::string>{"Event:0028", "Event:0029"}));
    EXPECT_EQ(lines("analytics.jsonl.1"), (std::vector<std::string>{"Event:0024", "Event:0025", "Event:0026", "Event:0027"}));
    EXPECT_EQ(lines("analytics.jsonl.2"), (std::vector<std::string>{"Event:0020", "Event:0021", "Event:0022", "Event:0023"}));
    EXPECT_FALSE(fs::exists(mDir / "analytics.jsonl.3"));
    for (const auto& e : fs::directory_iterator(mDir)) EXPECT_LE(static_cast<long>(fs::file_size(e.path())), limit);
}

TEST(Analytics, TheGlobalServiceDefaultsToMemoryAndIsReplaceable) {
    auto memory = std::make_shared<platform::MemoryAnalytics>();
    platform::SetAnalytics(memory);
    platform::AnalyticsService().DesignEvent("FactoryUpLevel:0001_002");
    platform::AnalyticsService().DesignEvent("AdInterCount:0001");
    EXPECT_EQ(memory->Events(), (std::vector<std::string>{"FactoryUpLevel:0001_002", "AdInterCount:0001"}));
    platform::SetAnalytics(nullptr);
    // The local pointer still owns the old service, so its address cannot have been reused by the
    // new one.
    EXPECT_NE(&platform::AnalyticsService(), memory.get());
    platform::AnalyticsService().DesignEvent("kept somewhere harmless");
}
