/*
 * Keeps typed entries in an ordered map and finds them through a hash index whose keys are views
 * of the map's own keys, so an index entry must never outlive its map entry. Setters record a key
 * as pending only when its value changed, while loading records nothing. The in-memory store's
 * save just drops the pending keys and the clear-all flag.
 */
#include "platform/PrefsStore.h"

namespace platform {

PrefsStore::Slot& PrefsStore::SlotFor(const std::string& key) {
    if (auto hit = mIndex.find(std::string_view(key)); hit != mIndex.end()) return hit->second;
    auto it = mEntries.try_emplace(key).first;
    // The view has to come from the map node's key, not from the argument, which may die after the
    // call. Map nodes stay put while others come and go.
    return mIndex.emplace(std::string_view(it->first), Slot{it, false}).first->second;
}

const PrefValue* PrefsStore::Find(const std::string& key) const {
    auto hit = mIndex.find(std::string_view(key));
    return hit == mIndex.end() ? nullptr : &hit->second.entry->second;
}

void PrefsStore::MarkDirty(Slot& slot) {
    if (slot.dirty) return;
    slot.dirty = true;
    mDirty.insert(slot.entry->first);
}

// Writing the value an entry already holds changes nothing.
void PrefsStore::Put(const std::string& key, PrefValue value) {
    // Asked before SlotFor, which creates a missing entry as int 0: otherwise SetInt(key, 0) on a
    // new key would compare equal and never become pending.
    const bool added = !mIndex.count(std::string_view(key));
    Slot& slot = SlotFor(key);
    if (!added && slot.entry->second == value) return;
    slot.entry->second = std::move(value);
    MarkDirty(slot);
}

void PrefsStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Put(key, value); }

// Stored numbers change many times a second: the new text goes into the entry's own
// string, so a write allocates nothing once the entry exists.
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    auto hit = mIndex.find(std::string_view(key));
    if (hit != mIndex.end()) {
        // An entry of another type falls through to the assignment below, which turns it into a
        // string.
        if (std::string* old = std::get_if<std::string>(&hit->second.entry->second)) {
            if (*old == value) return;
            old->assign(value);
            MarkDirty(hit->second);
            return;
        }
    }
    Slot& slot = SlotFor(key);
    slot.entry->second = value;
    MarkDirty(slot);
}

void PrefsStore::LoadEntry(const std::string& key, PrefValue value) { SlotFor(key).entry->second = std::move(value); }

std::set<std::string> PrefsStore::TakeDirtyKeys() {
    // Deleted keys have no slot. For the others a flag left set would make MarkDirty skip their
    // next change.
    for (const std::string& key : mDirty)
        if (auto hit = mIndex.find(std::string_view(key)); hit != mIndex.end()) hit->second.dirty = false;
    return std::exchange(mDirty, {});
}

void PrefsStore::ClearPending() {
    TakeDirtyKeys();
    mClearAll = false;
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t fallback) const {
    const PrefValue* e = Find(key);
    const int32_t* v = e ? std::get_if<int32_t>(e) : nullptr;
    return v ? *v : fallback;
}

float PrefsStore::GetFloat(const std::string& key, float fallback) const {
    const PrefValue* e = Find(key);
    const float* v = e ? std::get_if<float>(e) : nullptr;
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& fallback) const {
    const PrefValue* e = Find(key);
    const std::string* v = e ? std::get_if<std::string>(e) : nullptr;
    return v ? *v : fallback;
}

bool PrefsStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void PrefsStore::DeleteKey(const std::string& key) {
    auto hit = mIndex.find(std::string_view(key));
    if (hit == mIndex.end()) return;
    const auto entry = hit->second.entry;
    // The index entry goes first because its key views the map node. The name is recorded before
    // the node dies, since the argument may be that node's own string.
    mIndex.erase(hit);
    mDirty.insert(key);
    mEntries.erase(entry);
}

void PrefsStore::DeleteAll() {
    mIndex.clear();
    mEntries.clear();
    mDirty.clear();
    // Stands for all earlier pending keys; keys set afterwards are pending on top of it.
    mClearAll = true;
}

bool MemoryPrefsStore::Save() {
    ClearPending();
    ++mSaveCount;
    return mProblem.empty();
}

std::optional<PrefValue> MemoryPrefsStore::BackupValue(const std::string& key) {
    const auto it = mBackup.find(key);
    return it == mBackup.end() ? std::nullopt : std::optional<PrefValue>(it->second);
}

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefsStore>();
    return store;
}
}  // namespace

PrefsStore& Prefs() { return *Current(); }

void SetPrefs(std::unique_ptr<PrefsStore> store) {
    // Null installs a fresh in-memory store. The old store is destroyed here, so references from
    // earlier Prefs() calls dangle.
    Current() = store ? std::move(store) : std::make_unique<MemoryPrefsStore>();
}

}  // namespace platform
