/*
 * Turns the text cells of one table row into typed values and logs bad cells with table, line and
 * column. The current row, the table name and the broken-row flag are statics, so rows must be
 * loaded one at a time, on one thread. The order is BeginTable, then for each row LoadByLine, the
 * getters and ClearData. RowBroken has to be read before ClearData, which resets the flag.
 */
#include "framework/RefBase.h"

#include <cassert>
#include <cfloat>
#include <cmath>
#include <optional>

#include "framework/RefNumber.h"

RefCellMap::RefCellMap(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
    : mColumns(std::move(columns)), mCells(std::move(cells)) {
    // Makes cells and columns equally long, which Find relies on when it uses one index for both.
    // With 5 columns, a row of 3 cells gains two empty ones, and surplus cells are dropped.
    mCells.resize(mColumns ? mColumns->size() : 0);
}

// Scans in column order, so the first of two equally named columns wins. The pointer lasts as long
// as this map.
const std::string* RefCellMap::Find(std::string_view column) const {
    if (!mColumns) return nullptr;
    const std::vector<std::string>& names = *mColumns;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == column) return &mCells[i];
    }
    return nullptr;
}

const std::vector<std::string>& RefCellMap::Columns() const {
    static const std::vector<std::string> kNone;
    return mColumns ? *mColumns : kNone;
}

const RefCellMap* RefBase::lineValue = nullptr;
std::string RefBase::sRefName;
bool RefBase::sRowBroken = false;

void RefBase::LoadByLine(const RefCellMap& _value, int _line) {
    // Only the address is kept, so the map must stay alive until ClearData.
    lineValue = &_value;
    line = _line;
    sRowBroken = false;
}

void RefBase::ClearData() {
    lineValue = nullptr;
    sRowBroken = false;
}

void RefBase::BeginTable(std::string refName) {
    sRefName = std::move(refName);
    sRowBroken = false;
}

const std::string* RefBase::Cell(std::string_view key) const {
    // Where asserts are compiled out, the check below logs instead and returns null, which the
    // getters treat like a missing column.
    assert(lineValue && "RefBase cell getters are for LoadByLine only");
    if (!lineValue) {
        platform::Log::Error(sRefName + ": cell \"" + std::string(key) + "\" read outside LoadByLine");
        return nullptr;
    }
    return lineValue->Find(key);
}

void RefBase::LogCellError(std::string_view refName, int line, std::string_view column, std::string_view cell) {
    platform::Log::Error("表\"" + std::string(refName) + "\"：第" + std::to_string(line) + "行第" +
                         std::string(column) + "列数据填写错误: " + std::string(cell));
}

int RefBase::GetInt(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        CellError(key, "");
        return 0;
    }
    if (cell->empty()) return 0;
    // Plain integers are taken directly; only other text, such as "1.5k", goes through Str2Double,
    // giving 1500.
    if (std::optional<int> plain = RefNumber::ParseInt32(*cell)) return *plain;
    std::optional<double> value = RefNumber::Str2Double(*cell);
    // The bounds lie one past each end of int because the cast drops the fraction: 2147483647.5
    // still gives 2147483647, while 2147483648 is refused.
    if (!value || *value >= 2147483648.0 || *value <= -2147483649.0) {
        // Not a number, or too big for an int: the neutral value rather than a wrapped one.
        CellError(key, *cell);
        return 0;
    }
    return static_cast<int>(*value);  // truncates toward zero
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        CellError(key, "");
        return 0.0f;
    }
    if (cell->empty()) return 0.0f;
    if (std::optional<float> plain = RefNumber::ParseFloat(*cell)) return *plain;
    std::optional<double> value = RefNumber::Str2Double(*cell);
    // A double beyond FLT_MAX cannot be narrowed to a float, so it counts as a bad cell.
    if (!value || std::fabs(*value) > FLT_MAX) {
        CellError(key, *cell);
        return 0.0f;
    }
    return static_cast<float>(*value);
}

double RefBase::GetDouble(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        CellError(key, "");
        return 0.0;
    }
    if (cell->empty()) return 0.0;
    std::optional<double> value = RefNumber::Str2Double(*cell);
    if (!value) {
        CellError(key, *cell);
        return 0.0;
    }
    return *value;
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        CellError(key, "");
        return false;
    }
    if (cell->empty()) return false;
    if (RefNumber::EqualsIgnoreCase(*cell, "true")) return true;
    // Only the words true and false are accepted, in any case; a cell of "1" is logged and gives
    // false.
    if (!RefNumber::EqualsIgnoreCase(*cell, "false")) CellError(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        CellError(key, "");
        return std::string();
    }
    return *cell;
}

int RefBase::GetEnum(std::string_view key, std::span<const RefEnumMember> _type) const {
    const std::string* cell = Cell(key);
    if (!cell) {
        // Without the column the row cannot be completed.
        CellError(key, "");
        sRowBroken = true;
        return 0;
    }
    // An empty cell gives 0 even if no member has that value, and does not break the row.
    if (cell->empty()) return 0;
    for (const RefEnumMember& member : _type) {
        if (RefNumber::EqualsIgnoreCase(*cell, member.name)) return member.value;
    }
    // Names are tried first, then a number, which must be a member's value: with members valued 1
    // and 2, "2" is accepted and "7" breaks the row.
    if (std::optional<int> number = RefNumber::ParseInt32(*cell)) {
        for (const RefEnumMember& member : _type) {
            if (member.value == *number) return member.value;
        }
    }
    CellError(key, *cell);
    sRowBroken = true;
    return 0;
}

// The unnamed pointer is never read; its type picks the overload for the table's key type. Since
// failure also returns 0, ok is what tells it from a real key 0.
int RefKeyFromText(const std::string& text, int*, bool& ok) {
    std::optional<int> key = RefNumber::ParseInt32(text);
    ok = key.has_value();
    return key.value_or(0);
}

// Any text is a valid key here, the empty one included.
std::string RefKeyFromText(const std::string& text, std::string*, bool& ok) {
    ok = true;
    return text;
}

std::string RefKeyText(int key) { return std::to_string(key); }
