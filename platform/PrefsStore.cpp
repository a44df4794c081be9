#include "platform/PrefsStore.h"

namespace platform {

// One lookup per write: an entry already pending is recognised by its node, and writing
// the value an entry already holds changes nothing.
void PrefsStore::Put(const std::string& key, PrefValue value) {
    auto [it, added] = mEntries.try_emplace(key);
    if (!added && it->second == value) return;
    it->second = std::move(value);
    if (mDirtyNodes.insert(&it->first).second) mDirty.insert(key);
}

void PrefsStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Put(key, value); }

// Stored numbers change many times a second: the new text goes into the entry's own
// string, so a write allocates nothing once the entry exists.
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    auto [it, added] = mEntries.try_emplace(key);
    if (std::string* old = added ? nullptr : std::get_if<std::string>(&it->second)) {
        if (*old == value) return;
        old->assign(value);
    } else {
        it->second = value;
    }
    if (mDirtyNodes.insert(&it->first).second) mDirty.insert(key);
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t fallback) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool PrefsStore::HasKey(const std::string& key) const { return mEntries.count(key) != 0; }

void PrefsStore::DeleteKey(const std::string& key) {
    auto it = mEntries.find(key);
    if (it == mEntries.end()) return;
    mDirtyNodes.erase(&it->first);
    mEntries.erase(it);
    mDirty.insert(key);
}

void PrefsStore::DeleteAll() {
    mEntries.clear();
    mDirty.clear();
    mDirtyNodes.clear();
    mClearAll = true;
}

bool MemoryPrefsStore::Save() {
    ClearPending();
    ++mSaveCount;
    return mProblem.empty();
}

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
}  // namespace

PrefsStore& Prefs() { return *Current(); }

void SetPrefs(std::unique_ptr<PrefsStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace platform
