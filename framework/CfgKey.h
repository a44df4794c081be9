#pragma once
// A persisted value: a typed value bound to one key of the preferences store (platform::Prefs()).
// Reading Val() gives the value; SetVal(v) writes the store's memory at once and raises
// OnChange(new, old) then OnChange0(), on every assignment, also when the value is unchanged.
// Flushing the store to disk is the game-state layer's job, not the key's.
//
// The concrete classes (IntCfgKey, DoubleCfgKey, ... in framework/CfgKeys.h, EnumCfgKey in
// framework/EnumCfgKey.h) supply the store encoding. Keys are not copyable or movable: owners
// keep them as fields (or behind a unique_ptr) and listeners hold on to them.

#include <string>
#include <unordered_set>

#include "framework/KxEvent.h"

// The process-wide registry of every store key taken by a keyed construction, so two config
// keys bound to the same store key are reported. It only shrinks through ClearData().
class CfgPublicData {
public:
    static std::unordered_set<std::string>& mCfgKeys();
    // Adds the key; logs "CfgKey has existed <key>!" and returns false when it was there already.
    static bool Register(const std::string& key);
    static void Unregister(const std::string& key);
    // Tests only: forget every registered key.
    static void Clear();
};

template <typename T>
class CfgKey {
public:
    using ValueType = T;

    virtual ~CfgKey() = default;
    CfgKey(const CfgKey&) = delete;
    CfgKey& operator=(const CfgKey&) = delete;

    // Val() runs TryReload() first (a day key may fall back to its default at midnight).
    // SetVal writes the store (when persistent), then raises OnChange(new, old), OnChange0().
    const T& Val() const {
        TryReload();
        return _val;
    }
    void SetVal(const T& value) {
        if (_mIsPersistent) SaveVal(PrefKey(), value);
        T old = _val;  // a copy: value may be _val itself
        _val = value;
        OnChange.Invoke(_val, old);
        OnChange0.Invoke();
    }
    // In-place access for list values: edit, then call Save(). Raises no events.
    T& ValRef() {
        TryReload();
        return _val;
    }

    const std::string& Key() const { return _key; }
    const T& mDefaultVal() const { return _defaultVal; }
    bool IsPersistent() const { return _mIsPersistent; }
    // The store key used for every store operation: the key exactly as given.
    const std::string& PrefKey() const { return _key; }

    // Writes the current value to the store (after editing a list through ValRef()).
    // Does nothing for a keyless value.
    virtual void Save() {
        if (_mIsPersistent) SaveVal(PrefKey(), _val);
    }
    // Deletes the store entry and frees the key in the registry; Val() keeps its value.
    void ClearData();

    // Listeners get (newValue, oldValue); OnChange0 follows with no arguments.
    KxEvent<const T&, const T&> OnChange;
    KxEvent<> OnChange0;

protected:
    // Keyed construction when key is non-empty (registered, read back by Load()); an empty
    // key gives a value that lives in memory only. Concrete classes call Load() at the end
    // of their own constructor, since the encoding is theirs.
    CfgKey(std::string key, T defaultVal)
        : _key(std::move(key)), _mIsPersistent(!_key.empty()), _val(defaultVal), _defaultVal(std::move(defaultVal)) {
        if (_mIsPersistent) CfgPublicData::Register(_key);
    }
    explicit CfgKey(T defaultVal) : CfgKey(std::string(), std::move(defaultVal)) {}

    void Load() {
        if (_mIsPersistent) _val = LoadVal(PrefKey(), _defaultVal);
    }

    // The encoding hooks. The base reloads nothing, writes nothing and reads the default.
    virtual void TryReload() const {}
    virtual void SaveVal(const std::string& key, const T& val) {
        (void)key;
        (void)val;
    }
    virtual T LoadVal(const std::string& key, const T& defaultVal) const {
        (void)key;
        return defaultVal;
    }

    std::string _key;
    bool _mIsPersistent = false;
    mutable T _val;  // mutable: a read may reload it (day keys)
    T _defaultVal;
};

// Shared by every CfgKey<T>; defined in CfgKey.cpp so this header needs no store include.
void CfgKeyDeleteEntry(const std::string& key);

template <typename T>
void CfgKey<T>::ClearData() {
    if (!_mIsPersistent) return;
    CfgKeyDeleteEntry(PrefKey());
    CfgPublicData::Unregister(_key);
}
