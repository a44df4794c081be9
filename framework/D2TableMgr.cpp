/*
 * Cuts a table's text into lines in one forward pass, numbers them, and takes each as the column
 * line, as a row, or as something to pass over. The column line has to come before the rows, since
 * every row's RefCellMap shares that one column list and is given just its own cells. Errors are
 * logged, and the caller gets whatever was parsed up to that point.
 */
#include "framework/D2TableMgr.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "framework/RefNumber.h"

namespace {

// Splits at tabs; the views point into `line`.
void SplitTabs(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // A line with n tabs gives n + 1 pieces, so `out` is never empty and `pieces.front()` is
        // valid for the caller. "a\t\tb" gives "a", "", "b": an empty cell keeps its place.
        if (tab == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

RefParsedTable D2TableMgr::LoadTable(const RefTextAsset* tableText, int fieldLine, int contentLine) {
    // The empty table has null columns and no rows, so LoadByTable stores nothing and returns
    // true.
    if (!tableText) return RefParsedTable{};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

RefParsedTable D2TableMgr::LoadTableByText(const std::string& tableName, const std::string& tableText, int fieldLine,
                                           int contentLine) {
    RefParsedTable parsed;
    parsed.name = tableName;
    // The views point into tableText, which outlives this call, so the duplicate check copies no
    // cells.
    std::unordered_set<std::string_view> firstCells;
    std::vector<std::string_view> pieces;
    const std::string_view text(tableText);

    int n = 0;
    size_t start = 0;
    // `<=` admits the empty rest after a final line feed, which the length check then drops. For
    // "a\nb" the last line ends at 3, start becomes 4 and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;  // zero-length lines are not numbered
        ++n;
        // A line holding just a CR has length 1, so it has already taken a number when it is
        // skipped here.
        if (RefNumber::Trim(line).empty()) continue;

        if (n == fieldLine) {
            SplitTabs(line, pieces);
            auto columns = std::make_shared<std::vector<std::string>>();
            columns->reserve(pieces.size());
            for (std::string_view piece : pieces) {
                std::string name(RefNumber::Trim(piece));
                for (const std::string& seen : *columns) {
                    if (seen == name) {
                        platform::Log::Error("Table " + tableName + ": column \"" + name +
                                             "\" appears twice in line " + std::to_string(n) +
                                             "; its first place is used");
                        break;
                    }
                }
                // A repeated name is still added; leaving it out would shift every later column
                // against its cells.
                columns->push_back(std::move(name));
            }
            parsed.columns = std::move(columns);
            continue;
        }
        if (n < contentLine) continue;
        if (!parsed.columns) {
            platform::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                                 "), name: " + tableName);
            return parsed;
        }

        SplitTabs(line, pieces);
        // With one column a single cell is a complete row, so it passes; with three columns a
        // single cell is dropped, while two cells are kept.
        if (pieces.size() < 2 && pieces.size() < parsed.columns->size()) {
            platform::Log::Error("这是一个空行,表:" + tableName + " , 行:" + std::to_string(n));
            continue;
        }
        if (!firstCells.insert(pieces.front()).second) {
            platform::Log::Error("Table " + tableName + ": line " + std::to_string(n) + " repeats the first cell \"" +
                                 std::string(pieces.front()) + "\"; the rest of the table is not loaded");
            return parsed;
        }
        const size_t count = std::min(pieces.size(), parsed.columns->size());
        std::vector<std::string> cells;
        cells.reserve(parsed.columns->size());
        for (size_t i = 0; i < count; ++i) cells.emplace_back(RefNumber::Trim(pieces[i]));
        parsed.rows.push_back(RefParsedRow{std::string(pieces.front()), n, RefCellMap(parsed.columns, std::move(cells))});
    }
    return parsed;
}

