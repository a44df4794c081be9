#pragma once
// The preferences store: a flat map from string keys to typed entries (32-bit int,
// 32-bit float, string). Reads and writes touch memory only; Save() makes the changes
// permanent. A get whose key is absent, or holds another type, returns the fallback.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace platform {

using PrefValue = std::variant<int32_t, float, std::string>;

class PrefsStore {
public:
    PrefsStore() = default;
    virtual ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Makes the changes since the last save permanent. Stores on disk hand them to a writer and
    // return at once; false (logged) when saving is known not to work right now.
    virtual bool Save() = 0;
    // Save(), then waits until everything saved so far is written; false when something is not.
    virtual bool Flush() { return Save(); }

    // What the player should be told about the save. WriteProblem: empty while saves reach the
    // disk, else why the latest one did not (read-only folder, disk full...); it clears itself
    // once a save succeeds again. RestoredFrom: the backup this session's save was restored
    // from because the save file was damaged, empty when none.
    virtual std::string WriteProblem() { return {}; }
    virtual std::string RestoredFrom() const { return {}; }
    // What opening the save lost, when nothing could bring it back: the last save (its log was
    // missing after the game was stopped), or everything (damaged, and no backup to restore).
    enum class Loss { None, LastSave, Everything };
    virtual Loss LossAtStart() const { return Loss::None; }
    // The value the newest sound backup holds for `key`, for an entry found damaged; none
    // when there is no backup or it lacks the key.
    virtual std::optional<PrefValue> BackupValue(const std::string& /*key*/) { return std::nullopt; }

    const std::map<std::string, PrefValue>& Entries() const { return mEntries; }
    size_t PendingChanges() const { return mDirty.size() + (mClearAll ? 1 : 0); }

protected:
    // For implementations: the entries as loaded, without marking anything changed.
    void LoadEntry(const std::string& key, PrefValue value);
    void ClearPending();
    const std::set<std::string>& DirtyKeys() const { return mDirty; }
    // The keys set or deleted since the last save, handed over (no longer pending).
    std::set<std::string> TakeDirtyKeys();
    bool ClearAllPending() const { return mClearAll; }

private:
    using Map = std::map<std::string, PrefValue>;
    // Every entry found by hash (values are written many times a second), with whether it
    // is among the pending keys.
    struct Slot {
        Map::iterator entry;
        bool dirty;
    };
    Slot& SlotFor(const std::string& key);  // adds an empty entry when there is none
    const PrefValue* Find(const std::string& key) const;
    void MarkDirty(Slot& slot);
    void Put(const std::string& key, PrefValue value);

    Map mEntries;
    std::unordered_map<std::string_view, Slot> mIndex;  // views of mEntries' keys
    std::set<std::string> mDirty;  // keys set or deleted since the last save
    bool mClearAll = false;        // DeleteAll() since the last save
};

// Keeps everything in memory; Save() only forgets the pending changes. Used by tests, which
// can also make it report a write problem or a restored backup.
class MemoryPrefsStore : public PrefsStore {
public:
    bool Save() override;
    int SaveCount() const { return mSaveCount; }

    std::string WriteProblem() override { return mProblem; }
    std::string RestoredFrom() const override { return mRestoredFrom; }
    void SetWriteProblem(std::string problem) { mProblem = std::move(problem); }
    void SetRestoredFrom(std::string backup) { mRestoredFrom = std::move(backup); }
    Loss LossAtStart() const override { return mLoss; }
    void SetLossAtStart(Loss loss) { mLoss = loss; }
    std::optional<PrefValue> BackupValue(const std::string& key) override;
    void SetBackup(std::map<std::string, PrefValue> entries) { mBackup = std::move(entries); }

private:
    int mSaveCount = 0;
    std::map<std::string, PrefValue> mBackup;
    Loss mLoss = Loss::None;
    std::string mProblem;
    std::string mRestoredFrom;
};

// The store the game uses. Starts as an in-memory store until the app installs another.
PrefsStore& Prefs();
void SetPrefs(std::unique_ptr<PrefsStore> store);

}  // namespace platform
