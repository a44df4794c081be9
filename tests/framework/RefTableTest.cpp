// Reference tables: text format, cell getters, cache maps and the loading routine.
#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/BaseRefDataMgr.h"
#include "framework/D2TableMgr.h"
#include "framework/RefBase.h"
#include "framework/RefIcon.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/assets/Resources.h"
#include "platform/Time.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

// Feeds small tab-separated tables through the parser and the row loader, then checks the stored
// rows and the exact error lines. Text goes to D2TableMgr::LoadTableByText, which yields columns
// and numbered rows; LoadByTable turns these into row objects in a static cache map, and each row
// reads its own cells through the RefBase getters. The caches and the pending-load counter are
// shared by the whole process, so tests clear them before loading. The last group drives the same
// path from files, through a coroutine stepped frame by frame.
enum class TestKind { None = 0, Small = 1, Big = 2 };
// GetEnum matches a cell against these names or values, so they have to stay in step with
// TestKind.
constexpr std::array<RefEnumMember, 3> kTestKindNames{{{"None", 0}, {"Small", 1}, {"Big", 2}}};

// Row type with a column for each getter. A bad number or bool cell costs only that field, while a
// bad enum cell keeps the row out of the cache and ends the table.
class RefTestRow : public RefBase {
public:
    // Static, so rows outlive a test until Clear is called. The name given here is the one printed
    // in cell errors and in lookup misses.
    static inline RefTable<int, RefTestRow> cacheMap{"RefTestRow"};
    static const RefTestRow* GetRef(int index) { return cacheMap.GetRef(index); }

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const RefCellMap& _value, int _line) override {
        // The getters take only a column name, so the base class must receive the cells and the
        // line number before the first of them runs.
        RefBase::LoadByLine(_value, _line);
        // The order of these reads is also the order of the error lines, which the tests compare
        // exactly.
        Index = GetInt("Index");
        Name = GetString("Name");
        Count = GetInt("Count");
        Rate = GetFloat("Rate");
        Price = GetDouble("Price");
        Flag = GetBool("Flag");
        Kind = GetEnum<TestKind>("Kind", kTestKindNames);
    }

    // Apart from Name, the defaults differ from what a blank cell gives (0, false, None), so a
    // check for a neutral value also proves that the getter wrote the field.
    int Index = -1;
    std::string Name;
    int Count = -1;
    float Rate = -1.0f;
    double Price = -1.0;
    bool Flag = true;
    TestKind Kind = TestKind::Big;
};

// A string-keyed row that reads one column the table may lack.
class RefNamedRow : public RefBase {
public:
    static inline RefTable<std::string, RefNamedRow> cacheMap{"RefNamedRow"};
    static const RefNamedRow* GetRef(const std::string& id) { return cacheMap.GetRef(id); }

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const RefCellMap& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        ItemId = GetString("ItemId");
        Cost = GetInt("Cost");
    }

    std::string ItemId;
    int Cost = -1;
};

// Cells are matched to these seven columns by position. A row written as 1, x, five tabs and a
// value leaves four cells blank and puts the value under Kind.
const char* kHeader = "Index\tName\tCount\tRate\tPrice\tFlag\tKind";

// The ending follows the last line too, so the joined text always closes with a line break unless
// there are no lines.
std::string Join(const std::vector<std::string>& lines, const std::string& ending) {
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    return text;
}

// Parses `lines` (title line first) and loads them into RefTestRow's cache.
bool LoadRows(const std::vector<std::string>& lines, const std::string& ending = "\n") {
    // Without this, rows from an earlier test would still be counted and found.
    RefTestRow::cacheMap.Clear();
    const RefParsedTable parsed = D2TableMgr::LoadTableByText("test", Join(lines, ending), 2, 3);
    // False means that a row couldn't be completed. A table cut short by a repeated first cell
    // still returns true, so callers must check the count as well.
    return D2TableMgr::LoadByTable(RefTestRow::cacheMap, parsed);
}

std::vector<std::string> Errors(const LogCapture& log) { return log.Texts(LogLevel::Error); }

}  // namespace

// --- Text format --------------------------------------------------------------------------

TEST(RefTableFormat, CrLfLoadsTheSameValuesAsLf) {
    // The second row also covers trimming around a name and letter case in bool and enum cells;
    // the third stops after its name, so that its last cell touches the line ending.
    const std::vector<std::string> lines = {
        "title", kHeader, "1\tFirst\t5\t0.5\t1.5k\ttrue\tSmall", "2\t Second \t7\t2\t3\tFALSE\tbig", "3\tlast"};
    for (const std::string ending : {"\n", "\r\n"}) {
        SCOPED_TRACE(ending == "\n" ? "LF" : "CR LF");
        LogCapture log;
        ASSERT_TRUE(LoadRows(lines, ending));
        // The streamed front() is evaluated only when the check fails, that is, when the list has
        // an entry.
        EXPECT_TRUE(Errors(log).empty()) << Errors(log).front();
        ASSERT_EQ(RefTestRow::cacheMap.Count(), 3u);
        const RefTestRow* first = RefTestRow::GetRef(1);
        const RefTestRow* second = RefTestRow::GetRef(2);
        const RefTestRow* last = RefTestRow::GetRef(3);
        ASSERT_TRUE(first && second && last);
        EXPECT_EQ(first->Name, "First");
        EXPECT_EQ(first->Count, 5);
        EXPECT_FLOAT_EQ(first->Rate, 0.5f);
        EXPECT_DOUBLE_EQ(first->Price, 1500.0);
        EXPECT_TRUE(first->Flag);
        EXPECT_EQ(first->Kind, TestKind::Small);
        EXPECT_EQ(second->Name, "Second");
        EXPECT_FALSE(second->Flag);
        EXPECT_EQ(second->Kind, TestKind::Big);
        // The last cell of a CR LF line must not keep its CR.
        EXPECT_EQ(last->Name, "last");
    }
}

// Line numbers count only lines with at least one character. In the first case the title is 1, the
// columns 2, the row 3 and X is 4, however many empty lines lie between. A blank line in CR LF
// text still holds its CR, so it takes number 3 and pushes X to 5.
TEST(RefTableFormat, ZeroLengthLinesAreNotNumberedButBlankLinesAre) {
    struct Case {
        const char* name;
        std::string text;
        int expectedLine;  // the line number the short line is reported under
    };
    const std::vector<Case> cases = {
        {"empty lines vanish", "t\n\n" + std::string(kHeader) + "\n\n\n1\ta\nX\n", 4},
        {"space-only line keeps its number", "t\n" + std::string(kHeader) + "\n   \n1\ta\nX\n", 5},
        {"tab-only line keeps its number", "t\n" + std::string(kHeader) + "\n\t\t\n1\ta\nX\n", 5},
        {"CR LF blank line is not empty", "t\r\n" + std::string(kHeader) + "\r\n\r\n1\ta\r\nX\r\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const RefParsedTable parsed = D2TableMgr::LoadTableByText("Floor", c.text, 2, 3);
        ASSERT_EQ(parsed.rows.size(), 1u);
        EXPECT_EQ(parsed.rows[0].firstCell, "1");
        // The good row stands directly before the short one in each case, hence one less.
        EXPECT_EQ(parsed.rows[0].line, c.expectedLine - 1);
        // Exactly one error is expected: X has one cell out of seven and is reported, while blank
        // lines are skipped silently.
        EXPECT_EQ(Errors(log), std::vector<std::string>{"这是一个空行,表:Floor , 行:" + std::to_string(c.expectedLine)});
    }
}

// A row is dropped only when both limits are missed: fewer than two cells and fewer cells than
// columns. So "7" fails under seven columns but passes under one, and "7" with "Seven" passes
// under seven.
TEST(RefTableFormat, ShortRowsAreDroppedOnlyBelowTwoCellsAndBelowTheColumnCount) {
    struct Case {
        const char* name;
        std::string header;
        std::string row;
        bool isRow;
    };
    const std::vector<Case> cases = {
        {"one cell of many", kHeader, "7", false},
        {"one cell, trailing space", kHeader, "7  ", false},
        {"two cells of many", kHeader, "7\tSeven", true},
        {"one cell of a one-column table", "Index", "7", true},
        {"extra cells beyond the columns", "Index\tName", "7\tSeven\tignored\tmore", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const RefParsedTable parsed = D2TableMgr::LoadTableByText("shop", "t\n" + c.header + "\n" + c.row + "\n", 2, 3);
        EXPECT_EQ(parsed.rows.size(), c.isRow ? 1u : 0u);
        if (c.isRow) {
            EXPECT_TRUE(Errors(log).empty());
            ASSERT_EQ(parsed.rows.size(), 1u);
            // The cells are fitted to the column list: two cells grow to seven entries, and four
            // cells under two columns shrink to two.
            EXPECT_EQ(parsed.rows[0].cells.Cells().size(), parsed.columns->size());
        } else {
            EXPECT_EQ(Errors(log), std::vector<std::string>{"这是一个空行,表:shop , 行:3"});
        }
    }
}

// A row that ends early is not an error, since its columns exist in the header. A column absent
// from the header is reported instead, as MissingColumnsAreReportedWithAnEmptyCell shows.
TEST(RefTableFormat, MissingTrailingCellsReadAsNeutralValuesWithoutErrors) {
    LogCapture log;
    ASSERT_TRUE(LoadRows({"t", kHeader, "4\tOnly a name"}));
    const RefTestRow* row = RefTestRow::GetRef(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name, "Only a name");
    EXPECT_EQ(row->Count, 0);
    EXPECT_EQ(row->Rate, 0.0f);
    EXPECT_EQ(row->Price, 0.0);
    EXPECT_FALSE(row->Flag);
    EXPECT_EQ(row->Kind, TestKind::None);
    EXPECT_TRUE(Errors(log).empty());
}

TEST(RefTableFormat, RowsBeforeTheColumnLineStopTheTable) {
    LogCapture log;
    // Column line asked at 3, rows from 2: the first row comes before any column names.
    const RefParsedTable parsed = D2TableMgr::LoadTableByText("mission", "t\n1\ta\nIndex\tName\n2\tb\n", 3, 2);
    EXPECT_TRUE(parsed.rows.empty());
    // The message carries the requested column line, 3, not the line of the row that met the
    // problem.
    EXPECT_EQ(Errors(log), std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 3), name: mission"});

    // A blank column line counts as no column line.
    log.Clear();
    const RefParsedTable blank = D2TableMgr::LoadTableByText("spin", "t\n  \n1\ta\n", 2, 3);
    EXPECT_TRUE(blank.rows.empty());
    EXPECT_EQ(Errors(log), std::vector<std::string>{"ParseTable fieldCnt null(fieldLine: 2), name: spin"});
}

TEST(RefTableFormat, ColumnNamesAreTrimmedAndTitleLineIgnored) {
    // The title line holds tabs and even the word "Index", to show that only the line number
    // decides which line names the columns. The column line ends in CR LF, which must not stay on
    // "Name".
    const RefParsedTable parsed =
        D2TableMgr::LoadTableByText("t", "Index\tnot\ta\tcolumn\n Index \t Name\r\n1\tx\n", 2, 3);
    ASSERT_TRUE(parsed.columns);
    EXPECT_EQ(*parsed.columns, (std::vector<std::string>{"Index", "Name"}));
    ASSERT_EQ(parsed.rows.size(), 1u);
    EXPECT_EQ(*parsed.rows[0].cells.Find("Name"), "x");
    EXPECT_EQ(parsed.rows[0].cells.Find("not"), nullptr);
}

// A null asset is accepted and gives no rows and no message; the failure is logged by Load_RefData
// instead.
TEST(RefTableFormat, NoAssetGivesAnEmptyTable) {
    LogCapture log;
    const RefParsedTable parsed = D2TableMgr::LoadTable(nullptr, 2, 3);
    EXPECT_TRUE(parsed.rows.empty());
    EXPECT_TRUE(Errors(log).empty());
}

// --- Cell getters ---------------------------------------------------------------------------

TEST(RefCellGetters, NumbersBoolsAndTheirBadCells) {
    struct Case {
        const char* cell;
        int asInt;
        float asFloat;
        double asDouble;
        bool numberError;  // GetInt, GetFloat and GetDouble each report the cell
        bool asBool;
        bool boolError;
    };
    // Numbers are not bools: even "12" gives false and an error, because only true and false in
    // any letter case are accepted.
    const std::vector<Case> cases = {
        {"12", 12, 12.0f, 12.0, false, false, true},
        {"-3", -3, -3.0f, -3.0, false, false, true},
        {"+8", 8, 8.0f, 8.0, false, false, true},
        {"3.9", 3, 3.9f, 3.9, false, false, true},
        {"-2.7", -2, -2.7f, -2.7, false, false, true},
        {"1.5k", 1500, 1500.0f, 1500.0, false, false, true},
        {"1.5K", 1500, 1500.0f, 1500.0, false, false, true},
        {"2M", 2000000, 2e6f, 2e6, false, false, true},
        {"1,000", 1000, 1000.0f, 1000.0, false, false, true},
        {"1E+3", 1000, 1000.0f, 1000.0, false, false, true},
        {"abc", 0, 0.0f, 0.0, true, false, true},
        {"5x", 0, 0.0f, 0.0, true, false, true},
        {"+-5", 0, 0.0f, 0.0, true, false, true},
        {"true", 0, 0.0f, 0.0, true, true, false},
        {"FALSE", 0, 0.0f, 0.0, true, false, false},
        {"TrUe", 0, 0.0f, 0.0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string cell = c.cell;
        LogCapture log;
        // The same text goes under Count, Rate, Price and Flag, while Kind stays blank and so
        // reads as None without an error.
        ASSERT_TRUE(LoadRows({"t", kHeader, "1\tx\t" + cell + "\t" + cell + "\t" + cell + "\t" + cell + "\t"}));
        const RefTestRow* row = RefTestRow::GetRef(1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Count, c.asInt);
        EXPECT_FLOAT_EQ(row->Rate, c.asFloat);
        EXPECT_DOUBLE_EQ(row->Price, c.asDouble);
        EXPECT_EQ(row->Flag, c.asBool);

        // Built in the order in which LoadByLine reads the columns, since the whole list is
        // compared.
        std::vector<std::string> expected;
        if (c.numberError) {
            for (const char* column : {"Count", "Rate", "Price"})
                expected.push_back("表\"RefTestRow\"：第3行第" + std::string(column) + "列数据填写错误: " + cell);
        }
        if (c.boolError) expected.push_back("表\"RefTestRow\"：第3行第Flag列数据填写错误: " + cell);
        EXPECT_EQ(Errors(log), expected);
    }
}

// An absent column still gives the neutral value, but each read of it logs an error that ends with
// nothing after the colon.
TEST(RefCellGetters, MissingColumnsAreReportedWithAnEmptyCell) {
    LogCapture log;
    ASSERT_TRUE(LoadRows({"t", "Index\tKind", "1\tbig"}));
    const RefTestRow* row = RefTestRow::GetRef(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name, "");
    EXPECT_EQ(row->Count, 0);
    EXPECT_EQ(row->Rate, 0.0f);
    EXPECT_EQ(row->Price, 0.0);
    EXPECT_FALSE(row->Flag);
    EXPECT_EQ(row->Kind, TestKind::Big);
    std::vector<std::string> expected;
    for (const char* column : {"Name", "Count", "Rate", "Price", "Flag"})
        expected.push_back("表\"RefTestRow\"：第3行第" + std::string(column) + "列数据填写错误: ");
    EXPECT_EQ(Errors(log), expected);
}

// An absent enum column has no neutral fallback. The first row logs the cell error and then the
// loader's own message, is not stored, and the second row is never tried, so there are two errors
// and not four.
TEST(RefCellGetters, MissingEnumColumnStopsTheTable) {
    LogCapture log;
    EXPECT_FALSE(LoadRows({"t", "Index\tName\tCount\tRate\tPrice\tFlag", "1\tx\t1\t1\t1\ttrue", "2\ty\t1\t1\t1\ttrue"}));
    EXPECT_TRUE(RefTestRow::cacheMap.Empty());
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "表\"RefTestRow\"：第3行第Kind列数据填写错误: ",
                               "Table test (RefTestRow): line 3 cannot be completed; the rest of the table is not loaded",
                           }));
}

// Bad number and bool cells don't reject the row: it is stored with 0 and false in those fields,
// and the table goes on.
TEST(RefCellGetters, BadCellLinesNameTheClassTheRowAndTheColumn) {
    LogCapture log;
    ASSERT_TRUE(LoadRows({"t", kHeader, "1\tok\t2\t1\t1\ttrue\tsmall", "2\tbad\tlots\t1\tzz9\tyes\t"}));
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "表\"RefTestRow\"：第4行第Count列数据填写错误: lots",
                               "表\"RefTestRow\"：第4行第Price列数据填写错误: zz9",
                               "表\"RefTestRow\"：第4行第Flag列数据填写错误: yes",
                           }));
    const RefTestRow* bad = RefTestRow::GetRef(2);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Count, 0);
    EXPECT_EQ(bad->Price, 0.0);
    EXPECT_FALSE(bad->Flag);
    EXPECT_EQ(bad->line, 4);
}

TEST(RefCellGetters, IntegersOutOfRangeGiveZeroAndAnError) {
    LogCapture log;
    // 3000000000 exceeds the int maximum of 2147483647, and 1e39 exceeds the float maximum of
    // about 3.4e38 but fits a double, so only Count and Rate fail in the first row. The second row
    // starts with the lowest int, which must still be accepted.
    ASSERT_TRUE(LoadRows({"t", kHeader, "1\tx\t3000000000\t1e39\t1e39\t\t", "2\tx\t-2147483648\t\t5gz\t\t"}));
    const RefTestRow* big = RefTestRow::GetRef(1);
    const RefTestRow* edge = RefTestRow::GetRef(2);
    ASSERT_TRUE(big && edge);
    EXPECT_EQ(big->Count, 0);
    EXPECT_EQ(big->Rate, 0.0f);
    EXPECT_DOUBLE_EQ(big->Price, 1e39);
    // Written as a subtraction because 2147483648 doesn't fit an int literal.
    EXPECT_EQ(edge->Count, -2147483647 - 1);
    EXPECT_EQ(edge->Price, 0.0);  // 5 x 1000^160 is beyond a double
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "表\"RefTestRow\"：第3行第Count列数据填写错误: 3000000000",
                               "表\"RefTestRow\"：第3行第Rate列数据填写错误: 1e39",
                               "表\"RefTestRow\"：第4行第Price列数据填写错误: 5gz",
                           }));
}

// Each step in the suffix sequence is a factor of 1000: b is 1000^3, t is 1000^4, then aa is
// 1000^5 and az 1000^30, after which ba follows with 1000^31. So 2aa is 2e15 and 3bb is 3e96. A
// space before the suffix and commas in the number are allowed.
TEST(RefCellGetters, SuffixesFollowTheShortNumberCodes) {
    struct Case {
        const char* cell;
        double value;
    };
    const std::vector<Case> cases = {
        {"1b", 1e9},      {"1t", 1e12},        {"2aa", 2e15},      {"1az", 1e90},
        {"3bb", 3e96},    {"1ba", 1e93}, {"1.5 K", 1500.0}, {"1,500k", 1.5e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        LogCapture log;
        // Three tabs after the name leave Count and Rate blank and put the cell under Price.
        ASSERT_TRUE(LoadRows({"t", kHeader, std::string("1\tx\t\t\t") + c.cell + "\t\t"}));
        EXPECT_DOUBLE_EQ(RefTestRow::GetRef(1)->Price, c.value);
        EXPECT_TRUE(Errors(log).empty());
    }
}

// A blank cell gives None silently, names match in any letter case, and a number must equal the
// value of a member.
TEST(RefCellGetters, EnumCellsMatchNamesOrValues) {
    struct Case {
        const char* cell;
        TestKind kind;
    };
    const std::vector<Case> cases = {
        {"", TestKind::None}, {"small", TestKind::Small}, {"BIG", TestKind::Big}, {"2", TestKind::Big}, {"0", TestKind::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        LogCapture log;
        ASSERT_TRUE(LoadRows({"t", kHeader, std::string("1\tx\t\t\t\t\t") + c.cell}));
        EXPECT_EQ(RefTestRow::GetRef(1)->Kind, c.kind);
        EXPECT_TRUE(Errors(log).empty());
    }
}

// A number without a member and a list of two valid names are refused just like an unknown name.
// Rows loaded before the bad one stay, the bad row is not stored, and the row after it is not
// read, which leaves key 1 alone.
TEST(RefCellGetters, EnumCellNamingNoMemberStopsTheTable) {
    for (const char* cell : {"Huge", "7", "Small,Big"}) {
        SCOPED_TRACE(cell);
        LogCapture log;
        EXPECT_FALSE(LoadRows({"t", kHeader, "1\ta\t\t\t\t\tsmall", std::string("2\tb\t\t\t\t\t") + cell,
                               "3\tc\t\t\t\t\tbig"}));
        EXPECT_EQ(RefTestRow::cacheMap.Count(), 1u);
        EXPECT_NE(RefTestRow::cacheMap.Find(1), nullptr);
        EXPECT_EQ(Errors(log), (std::vector<std::string>{
                                   "表\"RefTestRow\"：第4行第Kind列数据填写错误: " + std::string(cell),
                                   "Table test (RefTestRow): line 4 cannot be completed; the rest of the table is not loaded",
                               }));
    }
}

// --- Keys and cache maps --------------------------------------------------------------------

TEST(RefCacheMap, EqualKeysWithDifferentFirstCellsKeepTheLaterRowInTheFirstPlace) {
    LogCapture log;
    // "05" and "5" differ as first cells but are the same integer key.
    ASSERT_TRUE(LoadRows({"t", kHeader, "05\tearly", "6\tmiddle", "5\tlate"}));
    EXPECT_TRUE(Errors(log).empty());
    ASSERT_EQ(RefTestRow::cacheMap.Count(), 2u);
    EXPECT_EQ(RefTestRow::GetRef(5)->Name, "late");
    std::vector<int> order;
    // Iteration follows the order in which keys were first added. Key 5 keeps its place ahead of 6
    // although its row was replaced last.
    for (const auto& entry : RefTestRow::cacheMap) order.push_back(entry.key);
    EXPECT_EQ(order, (std::vector<int>{5, 6}));
}

TEST(RefCacheMap, RepeatedFirstCellStopsTheTableThere) {
    LogCapture log;
    ASSERT_TRUE(LoadRows({"t", kHeader, "1\ta", "2\tb", "1\tagain", "3\tc"}));
    EXPECT_EQ(RefTestRow::cacheMap.Count(), 2u);
    EXPECT_EQ(RefTestRow::GetRef(1)->Name, "a");
    EXPECT_EQ(RefTestRow::cacheMap.Find(3), nullptr);
    EXPECT_EQ(Errors(log), std::vector<std::string>{
                               "Table test: line 5 repeats the first cell \"1\"; the rest of the table is not loaded"});
}

TEST(RefCacheMap, KeyThatIsNotAnIntegerIsStoredUnderZeroAndReported) {
    LogCapture log;
    // The key conversion is stricter than GetInt and refuses 1.5. The surviving row therefore sits
    // under key 0 although its own Index field reads 1.
    ASSERT_TRUE(LoadRows({"t", kHeader, "one\tfirst", "1.5\tsecond"}));
    // Both fall on key 0; the later replaces the earlier.
    ASSERT_EQ(RefTestRow::cacheMap.Count(), 1u);
    EXPECT_EQ(RefTestRow::GetRef(0)->Name, "second");
    // The key conversion reports both; GetInt("Index") reports "one" again and reads 1.5 as 1.
    EXPECT_EQ(Errors(log), (std::vector<std::string>{
                               "表\"RefTestRow\"：第3行第Index列数据填写错误: one",
                               "表\"RefTestRow\"：第3行第Index列数据填写错误: one",
                               "表\"RefTestRow\"：第4行第Index列数据填写错误: 1.5",
                           }));
}

TEST(RefCacheMap, GetRefLogsTheMissAndReturnsNothing) {
    ASSERT_TRUE(LoadRows({"t", kHeader, "1\ta"}));
    RefNamedRow::cacheMap.Clear();
    ASSERT_TRUE(D2TableMgr::LoadByTable(RefNamedRow::cacheMap,
                                        D2TableMgr::LoadTableByText("shop", "t\nItemId\tCost\nsword\t12\n", 2, 3)));
    // Created after both tables are loaded, so it records only what the lookups log.
    LogCapture log;
    EXPECT_EQ(RefTestRow::GetRef(42), nullptr);
    EXPECT_EQ(RefNamedRow::GetRef("shield"), nullptr);
    ASSERT_NE(RefNamedRow::GetRef("sword"), nullptr);
    EXPECT_EQ(RefNamedRow::GetRef("sword")->Cost, 12);
    EXPECT_EQ(RefTestRow::cacheMap.Find(43), nullptr);  // Find stays quiet
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"error RefTestRow key:42", "error RefNamedRow key:shield"}));
}

TEST(RefIconTable, GetRefByTypeReturnsTheFirstLoadedRowOfThatKind) {
    // The lookup by type keeps a cache of its own beside the rows, so both have to be cleared
    // before new rows are loaded.
    RefIcon::cacheMap.Clear();
    RefIcon::ClearTypeCache();
    LogCapture log;
    ASSERT_TRUE(D2TableMgr::LoadByTable(
        RefIcon::cacheMap,
        D2TableMgr::LoadTableByText("icon",
                                    "icons\nIndex\tRefIconType\tIconStr\n"
                                    "9\tIcon_Diamond\tgem_a\n3\ticon_diamond\tgem_b\n1\tIcon_Coin\tcoin\n",
                                    2, 3)));
    // The second pass repeats the lookup once the type cache may be filled and must give the same
    // row. Index 9 wins over 3 because it was loaded first, not because of its key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const RefIcon* gem = RefIcon::GetRefByType(RefIconType::Icon_Diamond);
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(gem->IconStr, "gem_a");
        EXPECT_EQ(gem->ProjectIconPath(), "RefTextures/gem_a");
    }
    EXPECT_EQ(RefIcon::GetRefByType(RefIconType::Icon_Coin)->Index, 1);
    // Unlike GetRef, a miss by type logs nothing, as the empty error list below confirms.
    EXPECT_EQ(RefIcon::GetRefByType(RefIconType::Icon_AD), nullptr);
    EXPECT_TRUE(Errors(log).empty());
}

// --- The loading routine --------------------------------------------------------------------

class RefLoadRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        mRoot = std::filesystem::temp_directory_path() /
                ("reftables_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "refdata");
        std::filesystem::create_directories(mRoot / "Proj" / "Refdata");
        platform::Resources::SetRoot(mRoot.string());
        RefTestRow::cacheMap.Clear();
        // A count left over from another test would keep the routines here waiting.
        BaseRefDataMgr::pendings = 0;
    }
    void TearDown() override {
        platform::Resources::SetRoot("");
        std::filesystem::remove_all(mRoot);
    }
    // One frame of the app: time advances, then routines step.
    static void Frame(platform::RoutineRunner& runner) {
        // Time moves before the routines step, so a routine sees the new frame's time when it
        // resumes.
        platform::Time::Advance(1.0f / 60.0f);
        runner.Step();
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode writes line endings exactly as given on every platform.
        std::ofstream(mRoot / relative, std::ios::binary) << text;
    }

    std::filesystem::path mRoot;
};

// The path has no file extension; the tests write the matching file as .txt.
TEST_F(RefLoadRoutine, DefaultPathIsRefdataAndTheLowerCaseNameWithoutRef) {
    EXPECT_EQ(BaseRefDataMgr::DefaultPath("RefTipGift"), "refdata/tipgift");
    EXPECT_EQ(BaseRefDataMgr::DefaultPath("RefIcon"), "refdata/icon");
    EXPECT_EQ(BaseRefDataMgr::DefaultPath("RefTestRow"), "refdata/testrow");
}

TEST_F(RefLoadRoutine, LoadsInTheFirstStepAndFinishesOnALaterFrame) {
    Write("refdata/testrow.txt", std::string("t\n") + kHeader + "\n1\tone\n2\ttwo\n");
    platform::RoutineRunner runner;
    LogCapture log;
    // Start already runs the routine up to its first wait, so the rows are in the cache and the
    // counter is back at 0 before any frame. The routine itself ends only in a later step.
    const platform::RoutineHandle handle = runner.Start(BaseRefDataMgr::Co_LoadGeneric(RefTestRow::cacheMap));
    EXPECT_EQ(RefTestRow::cacheMap.Count(), 2u);
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    EXPECT_TRUE(runner.IsRunning(handle));
    Frame(runner);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_TRUE(Errors(log).empty());
    EXPECT_FALSE(platform::Resources::IsLoaded("refdata/testrow"));  // parsed, not kept
}

TEST_F(RefLoadRoutine, ExplicitPathAndTableNameFromTheFile) {
    Write("Proj/Refdata/Floor.txt", std::string("t\n") + kHeader + "\n1\tshort\nX\n");
    platform::RoutineRunner runner;
    LogCapture log;
    // The table name in errors comes from the last part of the path, with its letter case kept,
    // hence "Floor".
    runner.Start(BaseRefDataMgr::Co_LoadGeneric(RefTestRow::cacheMap, "Proj/Refdata/Floor"));
    Frame(runner);
    EXPECT_EQ(RefTestRow::cacheMap.Count(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "这是一个空行,表:Floor , 行:4"));
}

TEST_F(RefLoadRoutine, MissingAssetLeavesTheTableEmptyAndLoadingGoesOn) {
    platform::RoutineRunner runner;
    LogCapture log;
    const platform::RoutineHandle handle = runner.Start(BaseRefDataMgr::Co_LoadGeneric(RefTestRow::cacheMap));
    // A failed load must give its count back too, or other loads would wait on it without end.
    EXPECT_EQ(BaseRefDataMgr::pendings, 0);
    Frame(runner);
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_TRUE(RefTestRow::cacheMap.Empty());
    ASSERT_FALSE(Errors(log).empty());
    // Only the last error is compared, so messages logged earlier in the attempt don't matter.
    EXPECT_EQ(Errors(log).back(), "Failed Load_RefData from refdata/testrow");
}

TEST_F(RefLoadRoutine, WaitsWhileAnotherTableLoadIsOutstanding) {
    Write("refdata/testrow.txt", std::string("t\n") + kHeader + "\n1\tone\n");
    BaseRefDataMgr::pendings = 1;  // some other load still running
    platform::RoutineRunner runner;
    const platform::RoutineHandle handle = runner.Start(BaseRefDataMgr::Co_LoadGeneric(RefTestRow::cacheMap));
    // Two frames pass to show that the routine waits on the counter and not for a fixed number of
    // steps; once it is 0, one more frame is enough.
    Frame(runner);
    Frame(runner);
    EXPECT_TRUE(runner.IsRunning(handle));
    BaseRefDataMgr::pendings = 0;
    Frame(runner);
    EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(RefLoadRoutine, PathsLeavingTheAssetsFolderAreRefused) {
    Write("refdata/testrow.txt", std::string("t\n") + kHeader + "\n1\tone\n");
    for (const char* path : {"../refdata/testrow", "/etc/passwd", "refdata/../../x", "refdata\\testrow"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        bool called = false;
        // The callback runs before Load_RefData returns, even on refusal, when it gets null.
        // Callers must handle null and can capture locals by reference as here.
        BaseRefDataMgr::Load_RefData(path, [&](const RefTextAsset* asset) {
            called = true;
            EXPECT_EQ(asset, nullptr);
        });
        EXPECT_TRUE(called);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_RefData from " + std::string(path)));
    }
}
