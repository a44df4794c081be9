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

// Checks the event log by reading back the file it wrote. Each test gets its own folder path and a
// fixed clock installed as the global one, so the time stamps in the expected lines are exact
// numbers. Events go in through DesignEvent, and Lines() returns the text that reached the disk.
// The failure case puts a plain file where the folder belongs, then removes it and goes on with
// the same log object. The last test leaves files aside and swaps the global analytics service.
class AnalyticsLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs that overlap apart. The folder is only named
        // here, not created, so the log has to make it before its first line.
        mDir = fs::temp_directory_path() / ("analytics_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        // 2026-01-01 12:00:00 UTC
        mClock = std::make_shared<platform::FixedClock>(platform::CivilTime{2026, 1, 1, 12, 0, 0, 0, 4}, 0);
        platform::SetClock(mClock);
    }
    void TearDown() override {
        // The clock is global, so the real one goes back in; otherwise later tests in this process
        // would stay at the fixed time.
        platform::SetClock(std::make_shared<platform::SystemClock>());
        fs::remove_all(mDir);
    }
    // With no file the first getline fails and the result is empty, so a lost event shows up as a
    // missing line, not as an exception.
    std::vector<std::string> Lines() const {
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
    // Noon is 43200 s after midnight at 1767225600, which gives 1767268800. The expected lines
    // below spell this number out, so the test stops here if the clock disagrees.
    ASSERT_EQ(t0, 1767268800);
    {
        AnalyticsLog log(mDir.string());
        log.DesignEvent("FloorUnlock:0001_001");
        // The second event is stamped 1767268800 + 61 = 1767268861. The clock then stands still,
        // so the third event has the same time.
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
    const std::vector<std::string> names = {"quote\"inside", "back\\slash", "new\nline", "tab\there", "中文事件",
                                            std::string("bad\xff" "utf8")};
    AnalyticsLog log(mDir.string());
    for (const std::string& name : names) log.DesignEvent(name);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), names.size()) << "an event name never splits a line";
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // With exceptions turned off a bad line comes back as a discarded value, so the failure is
        // reported with the line from the trace.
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
    // A plain file now has the folder's name, so nothing can be created beneath it.
    std::ofstream(mDir) << "a file where the folder should be";
    AnalyticsLog log(mDir.string());
    platform::LogCapture capture;
    log.DesignEvent("FactoryUnlock:0001");
    log.DesignEvent("FactoryUnlock:0002");
    ASSERT_EQ(capture.Count(platform::LogLevel::Error), 1);
    // The one error names the first lost event; the second loss adds no error of its own.
    EXPECT_NE(capture.Texts(platform::LogLevel::Error).front().find("FactoryUnlock:0001 lost"), std::string::npos);

    // Once the blocking file is gone the same log object writes again. Events 0001 and 0002 were
    // dropped, not queued, so the file starts at 0003.
    fs::remove(mDir);
    log.DesignEvent("FactoryUnlock:0003");
    EXPECT_EQ(Lines(), std::vector<std::string>{"{\"t\": 1767268800, \"event\": \"FactoryUnlock:0003\"}"});
    log.DesignEvent("FactoryUnlock:0004");
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 1);
}

TEST(Analytics, TheGlobalServiceDefaultsToMemoryAndIsReplaceable) {
    auto memory = std::make_shared<platform::MemoryAnalytics>();
    platform::SetAnalytics(memory);
    platform::AnalyticsService().DesignEvent("FactoryUpLevel:0001_002");
    platform::AnalyticsService().DesignEvent("AdInterCount:0001");
    EXPECT_EQ(memory->Events(), (std::vector<std::string>{"FactoryUpLevel:0001_002", "AdInterCount:0001"}));
    platform::SetAnalytics(nullptr);
    // The test still holds the memory service, so its address can't be reused and differing
    // addresses prove that another service took over.
    EXPECT_NE(&platform::AnalyticsService(), memory.get());
    platform::AnalyticsService().DesignEvent("kept somewhere harmless");
}
