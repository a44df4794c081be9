#pragma once
// The preferences store: a flat map from string keys to typed entries (32-bit int,
// 32-bit float, string). Reads and writes touch memory only; Save() makes the changes
// permanent. A get whose key is absent, or holds another type, returns the fallback.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace platform {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Flushes the changes since the last save. Returns false (and logs) when it could not.
    virtual bool Save() = 0;

    const std::map<std::string, PrefValue>& Entries() const { return mEntries; }
    size_t PendingChanges() const { return mDirty.size() + (mClearAll ? 1 : 0); }

protected:
    // For implementations: the entries as loaded, without marking anything changed.
    void LoadEntry(const std::string& key, PrefValue value) { mEntries[key] = std::move(value); }
    void ClearPending() {
        mDirty.clear();
        mClearAll = false;
    }
    const std::set<std::string>& DirtyKeys() const { return mDirty; }
    bool ClearAllPending() const { return mClearAll; }

private:
    void Put(const std::string& key, PrefValue value);
    std::map<std::string, PrefValue> mEntries;
    std::set<std::string> mDirty;  // keys set or deleted since the last save
    bool mClearAll = false;        // DeleteAll() since the last save
};

// Keeps everything in memory; Save() only forgets the pending changes. Used by tests.
class MemoryPrefsStore : public PrefsStore {
public:
    bool Save() override;
    int SaveCount() const { return mSaveCount; }

private:
    int mSaveCount = 0;
};

// The store the game uses. Starts as an in-memory store until the app installs another.
PrefsStore& Prefs();
void SetPrefs(std::unique_ptr<PrefsStore> store);

}  // namespace platform
