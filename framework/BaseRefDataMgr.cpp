/*
 * Loads the text of data tables for a callback and derives a table's default path from its class
 * name.
 */
#include "framework/BaseRefDataMgr.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/assets/Resources.h"

std::optional<RefTextAsset> BaseRefDataMgr::ReadTextAsset(const std::string& filePath) {
    std::shared_ptr<const std::string> text = platform::Resources::LoadText(filePath);
    if (!text) return std::nullopt;
    // Copies the text, so the asset does not depend on the cache entry released next.
    RefTextAsset asset{std::filesystem::path(filePath).filename().string(), *text};
    // Tables are parsed once; the raw text need not stay cached.
    platform::Resources::Release(filePath);
    return asset;
}

void BaseRefDataMgr::Load_RefData(const std::string& filePath,
                                  const std::function<void(const RefTextAsset*)>& callback) {
    std::optional<RefTextAsset> asset = ReadTextAsset(filePath);
    if (!asset) platform::Log::Error("Failed Load_RefData from " + filePath);
    // Also called on failure, with null. The pointer is valid only during the call.
    if (callback) callback(asset ? &*asset : nullptr);
}

std::string BaseRefDataMgr::DefaultPath(std::string_view refName) {
    // Drops the first three characters unchecked: "RefVault" gives "refdata/vault", and a name of
    // three or fewer gives just "refdata/".
    std::string name(refName.size() > 3 ? refName.substr(3) : std::string_view());
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return "refdata/" + name;
}
