#pragma once
// Parsing of the tab-separated reference tables and filling of a row class's cache.
//
// Format: lines split at line feeds; lines of length zero are dropped before numbering
// (from 1). Line 1 is free text, line 2 the column names, line 3 on the rows. Cells are
// split at tabs and trimmed (a CR before the LF goes with the trimming); a line empty after
// trimming is skipped but keeps its number; missing trailing cells are "", extra cells are
// ignored. A line with fewer than 2 cells and fewer cells than columns is not a row.
//
// Errors (logged, never thrown):
//   "这是一个空行,表:<table> , 行:<line>"                  short line, dropped
//   "ParseTable fieldCnt null(fieldLine: <n>), name: <table>"  rows before the column line
//   a repeated first cell or a row that cannot be completed stops the table there; the
//   rows before it stay loaded.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/RefBase.h"
#include "platform/Log.h"

// A text asset: its name (the file name without folders or extension) and its text.
struct RefTextAsset {
    std::string name;
    std::string text;
};

struct RefParsedRow {
    std::string firstCell;  // the row's identity in the parsed table
    int line = 0;           // line number as counted above
    RefCellMap cells;
};

// Rows in file order; first cells are unique.
struct RefParsedTable {
    std::string name;
    std::shared_ptr<const std::vector<std::string>> columns;
    std::vector<RefParsedRow> rows;
};

class D2TableMgr {
public:
    // Parses an asset; null gives an empty table. The loader passes field line 2, content 3.
    static RefParsedTable LoadTable(const RefTextAsset* tableText, int fieldLine = 2, int contentLine = 3);
    static RefParsedTable LoadTableByText(const std::string& tableName, const std::string& tableText,
                                          int fieldLine = 2, int contentLine = 3);

    // Builds one row per parsed row, in order, and stores it in `_table`. Returns false when
    // a row could not be completed (logged; the rows before it are kept).
    template <typename TKey, typename TRef>
    static bool LoadByTable(RefTable<TKey, TRef>& _table, const RefParsedTable& tableInfo) {
        RefBase::BeginTable(_table.RefName());
        for (const RefParsedRow& row : tableInfo.rows) {
            if (!LoadGenericLineBySelf(_table, row.cells, row.line)) {
                platform::Log::Error("Table " + tableInfo.name + " (" + _table.RefName() + "): line " +
                                     std::to_string(row.line) +
                                     " cannot be completed; the rest of the table is not loaded");
                return false;
            }
        }
        return true;
    }

    // Builds and stores one row. False when the row hit a cell it cannot do without.
    template <typename TKey, typename TRef>
    static bool LoadGenericLineBySelf(RefTable<TKey, TRef>& _table, const RefCellMap& _value, int _line) {
        auto row = std::make_unique<TRef>();
        const std::string keyName = row->GetFirstKeyName();
        const std::string* keyCell = _value.Find(keyName);
        bool parsed = false;
        TKey key = RefKeyFromText(keyCell ? *keyCell : std::string(), static_cast<TKey*>(nullptr), parsed);
        if (!keyCell || !parsed) RefBase::LogCellError(_table.RefName(), _line, keyName, keyCell ? *keyCell : "");
        row->LoadByLine(_value, _line);
        const bool broken = RefBase::RowBroken();
        RefBase::ClearData();
        if (broken) return false;
        _table.Put(std::move(key), std::move(row));
        return true;
    }
};
