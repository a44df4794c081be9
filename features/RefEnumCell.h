#pragma once
// Enumeration cells of the feature tables that must not stop their table: a cell naming no
// member writes the table's cell error line (class, line, column, cell) and gives nothing,
// so the row keeps a safe value of its own (an item that cannot be bought, a segment that
// is never drawn) and the rows after it still load.

#include <optional>
#include <string_view>

#include "framework/EnumCfgKey.h"
#include "framework/RefBase.h"

// For LoadByLine: the member of E whose name (any letter case) or number the cell gives, or
// nothing after the error line. E provides EnumNames (framework/EnumCfgKey.h).
template <typename E>
std::optional<E> ReadEnumCell(int line, std::string_view column, std::string_view cell) {
    E value{};
    if (EnumFromName(cell, value))
        for (const auto& n : EnumNames(E{}))
            if (n.value == value) return value;
    RefBase::LogCellError(RefBase::LoadingRefName(), line, column, cell);
    return std::nullopt;
}
