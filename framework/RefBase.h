#pragma once
// Rows of the reference tables (tab-separated text assets, see D2TableMgr.h).
//
// How a row class declares its columns: derive from RefBase, name the key column, and read
// every field from its column inside LoadByLine through the typed getters. The cache map
// carries the class name used in error lines and in the default asset path.
//
//   class RefIcon : public RefBase {
//   public:
//       static inline RefTable<int, RefIcon> cacheMap{"RefIcon"};
//       static const RefIcon* GetRef(int index) { return cacheMap.GetRef(index); }
//
//       std::string GetFirstKeyName() const override { return "Index"; }
//       void LoadByLine(const RefCellMap& _value, int _line) override {
//           RefBase::LoadByLine(_value, _line);       // always first
//           Index = GetInt("Index");
//           IconStr = GetString("IconStr");
//           RefIconType = GetEnum<::RefIconType>("RefIconType", kRefIconTypeNames);
//       }
//       int Index = 0; ...
//   };
//
// and loads it with BaseRefDataMgr::Co_LoadGeneric(RefIcon::cacheMap) (BaseRefDataMgr.h),
// or synchronously with D2TableMgr::LoadByTable(RefIcon::cacheMap, parsed).
//
// Keys: int (the key cell parsed as a 32-bit integer, 0 when it does not parse) or
// std::string (the cell text). Rows are read-only once loaded and live for the process.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"

#include "platform/GlobalReset.h"

// The cells of one parsed row: column name -> trimmed cell text. All rows of a table share
// one column list; a row has exactly one cell per column (missing trailing cells are "").
class RefCellMap {
public:
    RefCellMap() = default;
    RefCellMap(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells);

    // The cell of `column`, or null when the table has no such column.
    [[nodiscard]] const std::string* Find(std::string_view column) const;
    const std::vector<std::string>& Columns() const;
    const std::vector<std::string>& Cells() const { return mCells; }

private:
    std::shared_ptr<const std::vector<std::string>> mColumns;
    std::vector<std::string> mCells;
};

// One member of an enumeration as written in tables (GetEnum matches names ignoring case).
struct RefEnumMember {
    std::string_view name;
    int value;
};

class RefBase {
public:
    virtual ~RefBase() = default;

    // The key column's name.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Overrides call this first, then fill their fields through the getters below.
    virtual void LoadByLine(const RefCellMap& _value, int _line);
    // Forgets the row being loaded (the loader calls it after LoadByLine).
    static void ClearData();

    // The row's line number in its table, used in error lines.
    int line = 0;

    // The cell map of the row being loaded; null outside LoadByLine.
    static const RefCellMap* lineValue;

    // Loader bookkeeping: the class name of the rows being loaded (for error lines), and
    // whether the current row hit a cell the table cannot do without (an enumeration cell
    // naming no member, or a missing enumeration column). Such a row stops its table.
    static void BeginTable(std::string refName);
    static const std::string& LoadingRefName() { return sRefName; }
    static bool RowBroken() { return sRowBroken; }
    // The bad-cell error line: 表"<refName>"：第<line>行第<column>列数据填写错误: <cell>
    static void LogCellError(std::string_view refName, int line, std::string_view column, std::string_view cell);

protected:
    // Cell getters, valid inside LoadByLine only. A missing column or a cell that cannot be
    // read logs "表\"<class>\"：第<line>行第<column>列数据填写错误: <cell>" and gives the
    // neutral value; an empty cell gives the neutral value quietly. Numbers accept the
    // short-number suffixes (1.5k = 1500, 2aa = 2E+15); GetInt truncates toward zero.
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    // The member whose name matches the cell ignoring case, or whose value the cell gives as
    // a decimal number; an empty cell gives value 0.
    int GetEnum(std::string_view key, std::span<const RefEnumMember> _type) const;
    template <typename E>
    E GetEnum(std::string_view key, std::span<const RefEnumMember> _type) const {
        return static_cast<E>(GetEnum(key, _type));
    }

private:
    const std::string* Cell(std::string_view key) const;
    void CellError(std::string_view key, std::string_view cell) const { LogCellError(sRefName, line, key, cell); }

    static std::string sRefName;
    static bool sRowBroken;
};

// Parses a key cell by the table's key type. `ok` is false when an int key does not parse.
int RefKeyFromText(const std::string& text, int*, bool& ok);
std::string RefKeyFromText(const std::string& text, std::string*, bool& ok);
std::string RefKeyText(int key);
inline std::string RefKeyText(const std::string& key) { return key; }

// A row class's cache: key -> row, iterated in load order (a replaced key keeps its first
// place, as the row it replaces did). Filled by the loader; never cleared during play.
template <typename TKey, typename TRef>
class RefTable {
public:
    struct Entry {
        TKey key;
        std::unique_ptr<TRef> row;
    };

    explicit RefTable(std::string refName) : mRefName(std::move(refName)) {}
    RefTable(const RefTable&) = delete;
    RefTable& operator=(const RefTable&) = delete;

    // The row class name ("RefFactory"), used in error lines and the default asset path.
    const std::string& RefName() const { return mRefName; }

    // The row under `key`; when absent logs "error <RefName> key:<key>" and returns null.
    const TRef* GetRef(const TKey& key) const {
        const TRef* row = Find(key);
        if (!row) platform::Log::Error("error " + mRefName + " key:" + RefKeyText(key));
        return row;
    }
    // The row under `key`, or null, without a log line.
    [[nodiscard]] const TRef* Find(const TKey& key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : mEntries[it->second].row.get();
    }
    bool Contains(const TKey& key) const { return mIndex.count(key) != 0; }
    size_t Count() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    auto begin() const { return mEntries.cbegin(); }
    auto end() const { return mEntries.cend(); }

    // Stores a row, replacing an earlier row with the same key (loader, tests).
    void Put(TKey key, std::unique_ptr<TRef> row) {
        platform::GlobalReset::Register(platform::ResetPhase::Data, this, [this] { Clear(); });
        auto it = mIndex.find(key);
        if (it != mIndex.end()) {
            mEntries[it->second].row = std::move(row);
            return;
        }
        mIndex.emplace(key, mEntries.size());
        mEntries.push_back(Entry{std::move(key), std::move(row)});
    }
    // Empties the cache (tests; the game never clears a table).
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }

private:
    std::string mRefName;
    std::vector<Entry> mEntries;
    std::unordered_map<TKey, size_t> mIndex;
};
