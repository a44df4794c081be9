#include "framework/CfgKey.h"

#include "platform/GlobalReset.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"

std::unordered_set<std::string>& CfgPublicData::mCfgKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

bool CfgPublicData::Register(const std::string& key) {
    platform::GlobalReset::Register(platform::ResetPhase::Services, &mCfgKeys(), [] { Clear(); });
    if (!mCfgKeys().insert(key).second) {
        // Not refused: both objects then share the entry, which is what the log line warns about.
        platform::Log::Error("CfgKey has existed " + key + "!");
        return false;
    }
    return true;
}

void CfgPublicData::Unregister(const std::string& key) { mCfgKeys().erase(key); }

void CfgPublicData::Clear() { mCfgKeys().clear(); }

void CfgKeyDeleteEntry(const std::string& key) { platform::Prefs().DeleteKey(key); }
