#pragma once
// One start-up table load: the table's loading routine, then a log line with its size.

#include <string>

#include <fmt/format.h>

#include "framework/BaseRefDataMgr.h"
#include "platform/Log.h"
#include "platform/Routine.h"

template <typename TKey, typename TRef>
platform::Routine LoadRefTable(RefTable<TKey, TRef>& table, std::string filePath = "") {
    const std::string path = filePath.empty() ? BaseRefDataMgr::DefaultPath(table.RefName()) : filePath;
    co_await BaseRefDataMgr::Co_LoadGeneric(table, path);
    platform::Log::Info(fmt::format("RefDataMgr Load {0} from {1}, rows:{2}", table.RefName(), path, table.Count()));
}
