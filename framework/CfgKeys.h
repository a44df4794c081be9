#pragma once
// The concrete config keys and their store encodings (see framework/CfgKey.h for Val/SetVal).
//
// Each class has a keyed constructor (key, defaultVal), which registers the key and reads the
// stored value at once, so construct keys only after platform::Prefs() holds the game's store;
// and a keyless one (defaultVal only) for a value that lives in memory only.
//
//   IntCfgKey, FloatCfgKey     integer / float entry
//   BoolCfgKey                 integer entry 1 / 0; true exactly when the stored integer is 1
//   DoubleCfgKey               string entry, Util::StoredNumberText (reads back exactly)
//   LongCfgKey                 string entry, decimal digits
//   StringCfgKey               string entry
//   StrListCfgKey              string entry, elements joined with ",,"; empty pieces dropped
//   IntListCfgKey              string entry, joined with ","; pieces that are not integers
//   DoubleListCfgKey             are skipped; empty or blank text reads as the default list
//   IntDayCfgKey               string entry "yyyy_MM_dd__value": reads its default from local
//                              midnight on, until the first assignment of the new day (the
//                              day of the trusted clock: a clock set back brings no day back)
//
// Unreadable stored text of a number key reads as the newest backup's value, else the default
// (a warning names the key; see LocalSave::DecodeDouble).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/CfgKey.h"

class IntCfgKey : public CfgKey<int32_t> {
public:
    IntCfgKey(std::string key, int32_t defaultVal = 0);
    explicit IntCfgKey(int32_t defaultVal);

protected:
    void SaveVal(const std::string& key, const int32_t& val) override;
    int32_t LoadVal(const std::string& key, const int32_t& defaultVal) const override;
};

class BoolCfgKey : public CfgKey<bool> {
public:
    BoolCfgKey(std::string key, bool defaultVal = false);
    // Without this, a string literal key would convert to bool and pick the keyless form.
    BoolCfgKey(const char* key, bool defaultVal = false) : BoolCfgKey(std::string(key), defaultVal) {}
    explicit BoolCfgKey(bool defaultVal);
    // Only logs "BoolCfgKey Dispose"; the key stays usable.
    void Dispose();

protected:
    void SaveVal(const std::string& key, const bool& val) override;
    bool LoadVal(const std::string& key, const bool& defaultVal) const override;
};

class FloatCfgKey : public CfgKey<float> {
public:
    FloatCfgKey(std::string key, float defaultVal = 0.0f);
    explicit FloatCfgKey(float defaultVal);

protected:
    void SaveVal(const std::string& key, const float& val) override;
    float LoadVal(const std::string& key, const float& defaultVal) const override;
};

class DoubleCfgKey : public CfgKey<double> {
public:
    DoubleCfgKey(std::string key, double defaultVal = 0.0);
    explicit DoubleCfgKey(double defaultVal);

protected:
    void SaveVal(const std::string& key, const double& val) override;
    double LoadVal(const std::string& key, const double& defaultVal) const override;
};

class LongCfgKey : public CfgKey<int64_t> {
public:
    LongCfgKey(std::string key, int64_t defaultVal = 0);
    explicit LongCfgKey(int64_t defaultVal);

protected:
    void SaveVal(const std::string& key, const int64_t& val) override;
    int64_t LoadVal(const std::string& key, const int64_t& defaultVal) const override;
};

class StringCfgKey : public CfgKey<std::string> {
public:
    StringCfgKey(std::string key, std::string defaultVal);
    explicit StringCfgKey(std::string defaultVal);

protected:
    void SaveVal(const std::string& key, const std::string& val) override;
    std::string LoadVal(const std::string& key, const std::string& defaultVal) const override;
};

// List keys: after editing ValRef() in place, call Save().
class StrListCfgKey : public CfgKey<std::vector<std::string>> {
public:
    StrListCfgKey(std::string key, std::vector<std::string> defaultVal);
    explicit StrListCfgKey(std::vector<std::string> defaultVal);

protected:
    void SaveVal(const std::string& key, const std::vector<std::string>& val) override;
    std::vector<std::string> LoadVal(const std::string& key, const std::vector<std::string>& defaultVal) const override;
};

class IntListCfgKey : public CfgKey<std::vector<int32_t>> {
public:
    IntListCfgKey(std::string key, std::vector<int32_t> defaultVal);
    explicit IntListCfgKey(std::vector<int32_t> defaultVal);

protected:
    void SaveVal(const std::string& key, const std::vector<int32_t>& val) override;
    std::vector<int32_t> LoadVal(const std::string& key, const std::vector<int32_t>& defaultVal) const override;
};

class DoubleListCfgKey : public CfgKey<std::vector<double>> {
public:
    DoubleListCfgKey(std::string key, std::vector<double> defaultVal);
    explicit DoubleListCfgKey(std::vector<double> defaultVal);

protected:
    void SaveVal(const std::string& key, const std::vector<double>& val) override;
    std::vector<double> LoadVal(const std::string& key, const std::vector<double>& defaultVal) const override;
};

// A value valid for one local calendar day (daily counters and limits).
class IntDayCfgKey : public CfgKey<int32_t> {
public:
    IntDayCfgKey(std::string key, int32_t defaultVal = 0);
    explicit IntDayCfgKey(int32_t defaultVal);

    // The day ("yyyy_MM_dd") the value belongs to; empty until loaded from text or saved.
    const std::string& mDayStr() const { return _dayStr; }
    // True when the value belongs to a day other than today (never when mDayStr() is empty).
    bool Expired() const;
    // Today's local date as "yyyy_MM_dd", from platform::Clock().
    static std::string TodayStr();

protected:
    void TryReload() const override;
    void SaveVal(const std::string& key, const int32_t& val) override;
    int32_t LoadVal(const std::string& key, const int32_t& defaultVal) const override;

private:
    mutable std::string _dayStr;
};
