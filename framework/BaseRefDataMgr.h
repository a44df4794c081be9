#pragma once
// Loading of reference tables at start-up, one resumable routine per table.
//
// Co_LoadGeneric(RefX::cacheMap) loads the table synchronously in its first step, then
// waits frame by frame (at least one frame) while any table load is outstanding, so a boot
// that awaits the routines one after another spreads the tables over frames. Without a
// path the asset is "refdata/" + the class name without "Ref", lower case
// (RefTipGift -> refdata/tipgift). A missing asset logs "Failed Load_RefData from <path>"
// and leaves the table empty; loading goes on.
//
// Assets are read through platform::Resources: text files under the assets folder,
// addressed without extension ("Stackworks/Refdata/Factory" reads .../Factory.txt).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/D2TableMgr.h"

#include "framework/RefBase.h"
#include "platform/GlobalReset.h"
#include "platform/Routine.h"

class BaseRefDataMgr {
public:
    // Table loads started and not yet finished, over all tables.
    static inline int pendings = 0;

    template <typename TKey, typename TRef>
    static platform::Routine Co_LoadGeneric(RefTable<TKey, TRef>& _table, std::string filePath = "") {
        ++pendings;
        platform::GlobalReset::Register(platform::ResetPhase::Data, &pendings, [] { pendings = 0; });
        if (filePath.empty()) filePath = DefaultPath(_table.RefName());
        Load_RefData(filePath, [&_table](const RefTextAsset* asset) {
            const RefParsedTable parsed = D2TableMgr::LoadTable(asset, 2, 3);
            D2TableMgr::LoadByTable(_table, parsed);
            // A table that stopped early still counts as finished: the boot must go on.
            --pendings;
        });
        do {
            co_await platform::NextFrame();
        } while (pendings > 0);
    }

    // Reads the text asset at `filePath` and calls `callback` with it, or with null (after
    // logging "Failed Load_RefData from <path>") when it is missing. Runs the callback
    // before returning.
    static void Load_RefData(const std::string& filePath, const std::function<void(const RefTextAsset*)>& callback);

    // "refdata/" + refName without its first three characters, lower case.
    static std::string DefaultPath(std::string_view refName);

    // The text asset at a resource path (without extension), or nothing (logged by Resources).
    static std::optional<RefTextAsset> ReadTextAsset(const std::string& filePath);
};
