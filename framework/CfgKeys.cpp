/*
 * Turns the typed values of the config keys into entries of the preferences store and back. A
 * keyed constructor lets the base register the key, then calls Load() in its own body, where the
 * virtual call reaches this class's LoadVal; from the base constructor it would reach the base
 * version and yield the default. Later assignments go through SetVal to SaveVal, so the two hooks
 * of a class must agree on one encoding. Lists are joined into a single text and split again on
 * reading, and day values carry their day in front of the number.
 */
#include "framework/CfgKeys.h"

#include <cstdio>

#include "framework/EnumCfgKey.h"
#include "framework/LocalSave.h"
#include "framework/TrustedClock.h"
#include "framework/Util.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

using platform::Prefs;

namespace {

// Splits at every occurrence of sep, dropping empty pieces.
std::vector<std::string_view> SplitDropEmpty(std::string_view text, std::string_view sep) {
    // The pieces are views into text, so the caller must keep that string alive while using them.
    // With sep ",,", the text ",,a,,,,b" gives "a" and "b": the separator at 0 and the second one
    // after "a" each close an empty range, which is not pushed.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t at = text.find(sep, start);
        const size_t stop = at == std::string_view::npos ? text.size() : at;
        if (stop > start) pieces.push_back(text.substr(start, stop - start));
        if (at == std::string_view::npos) break;
        // A separator at the very end leaves start equal to text.size(); the loop then runs once
        // more, finds nothing and breaks without adding a piece.
        start = at + sep.size();
    }
    return pieces;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

std::string CfgKeyReadString(const std::string& key, const std::string& fallback) {
    return Prefs().GetString(key, fallback);
}

void CfgKeyWriteString(const std::string& key, const std::string& text) { Prefs().SetString(key, text); }

// Only logs. The 0 named in the message has to be supplied by the caller.
void CfgKeyWarnUnreadable(const std::string& key, const std::string& text) {
    platform::Log::Warning("Stored value of " + key + " is not a known name: \"" + text + "\"; reading 0");
}

// --- Int, Bool, Float --------------------------------------------------------------------------

IntCfgKey::IntCfgKey(std::string key, int32_t defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
// The keyless form needs no Load(): with an empty key the value is not persistent, so Load(),
// Save() and SetVal() never reach the store hooks.
IntCfgKey::IntCfgKey(int32_t defaultVal) : CfgKey(defaultVal) {}
void IntCfgKey::SaveVal(const std::string& key, const int32_t& val) { Prefs().SetInt(key, val); }
int32_t IntCfgKey::LoadVal(const std::string& key, const int32_t& defaultVal) const {
    return LocalSave::GetInt(key, defaultVal);
}

BoolCfgKey::BoolCfgKey(std::string key, bool defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
BoolCfgKey::BoolCfgKey(bool defaultVal) : CfgKey(defaultVal) {}
void BoolCfgKey::Dispose() { platform::Log::Info("BoolCfgKey Dispose"); }
void BoolCfgKey::SaveVal(const std::string& key, const bool& val) { LocalSave::SetBool(key, val); }
bool BoolCfgKey::LoadVal(const std::string& key, const bool& defaultVal) const {
    return LocalSave::GetBool(key, defaultVal);
}

FloatCfgKey::FloatCfgKey(std::string key, float defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
FloatCfgKey::FloatCfgKey(float defaultVal) : CfgKey(defaultVal) {}
void FloatCfgKey::SaveVal(const std::string& key, const float& val) { Prefs().SetFloat(key, val); }
float FloatCfgKey::LoadVal(const std::string& key, const float& defaultVal) const {
    return LocalSave::GetFloat(key, defaultVal);
}

// --- Text-encoded numbers and strings ------------------------------------------------------------

DoubleCfgKey::DoubleCfgKey(std::string key, double defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
DoubleCfgKey::DoubleCfgKey(double defaultVal) : CfgKey(defaultVal) {}
void DoubleCfgKey::SaveVal(const std::string& key, const double& val) { LocalSave::SetDouble(key, val); }
double DoubleCfgKey::LoadVal(const std::string& key, const double& defaultVal) const {
    return LocalSave::GetDouble(key, defaultVal);
}

LongCfgKey::LongCfgKey(std::string key, int64_t defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
LongCfgKey::LongCfgKey(int64_t defaultVal) : CfgKey(defaultVal) {}
void LongCfgKey::SaveVal(const std::string& key, const int64_t& val) { LocalSave::SetLong(key, val); }
int64_t LongCfgKey::LoadVal(const std::string& key, const int64_t& defaultVal) const {
    return LocalSave::GetLong(key, defaultVal);
}

StringCfgKey::StringCfgKey(std::string key, std::string defaultVal) : CfgKey(std::move(key), std::move(defaultVal)) {
    Load();
}
StringCfgKey::StringCfgKey(std::string defaultVal) : CfgKey(std::move(defaultVal)) {}
void StringCfgKey::SaveVal(const std::string& key, const std::string& val) { Prefs().SetString(key, val); }
std::string StringCfgKey::LoadVal(const std::string& key, const std::string& defaultVal) const {
    return Prefs().GetString(key, defaultVal);
}

// --- Lists ---------------------------------------------------------------------------------------

StrListCfgKey::StrListCfgKey(std::string key, std::vector<std::string> defaultVal)
    : CfgKey(std::move(key), std::move(defaultVal)) {
    Load();
}
StrListCfgKey::StrListCfgKey(std::vector<std::string> defaultVal) : CfgKey(std::move(defaultVal)) {}

void StrListCfgKey::SaveVal(const std::string& key, const std::vector<std::string>& val) {
    std::string text;
    // The separator goes between elements only, so {"a", "b"} becomes "a,,b". An empty element
    // leaves no trace on reading: {"a", "", "b"} is stored as "a,,,,b" and comes back as {"a",
    // "b"}.
    for (size_t i = 0; i < val.size(); ++i) {
        if (i != 0) text += ",,";
        text += val[i];
    }
    Prefs().SetString(key, text);
}

std::vector<std::string> StrListCfgKey::LoadVal(const std::string& key,
                                                const std::vector<std::string>& defaultVal) const {
    // Asking for the key, not for blank text, keeps a saved empty list apart from one never saved:
    // the first reads as an empty list, the second as the default. The number lists below do not
    // make this distinction.
    if (!Prefs().HasKey(key)) return defaultVal;
    const std::string text = Prefs().GetString(key);
    std::vector<std::string> list;
    for (std::string_view piece : SplitDropEmpty(text, ",,")) list.emplace_back(piece);
    return list;
}

IntListCfgKey::IntListCfgKey(std::string key, std::vector<int32_t> defaultVal)
    : CfgKey(std::move(key), std::move(defaultVal)) {
    Load();
}
IntListCfgKey::IntListCfgKey(std::vector<int32_t> defaultVal) : CfgKey(std::move(defaultVal)) {}

void IntListCfgKey::SaveVal(const std::string& key, const std::vector<int32_t>& val) {
    std::string text;
    for (size_t i = 0; i < val.size(); ++i) {
        if (i != 0) text += ',';
        text += std::to_string(val[i]);
    }
    Prefs().SetString(key, text);
}

std::vector<int32_t> IntListCfgKey::LoadVal(const std::string& key, const std::vector<int32_t>& defaultVal) const {
    const std::string text = Prefs().GetString(key);
    // An empty list is saved as empty text, so it reads back as the default: with default {1, 2},
    // saving {} and constructing the key again gives {1, 2}.
    if (IsBlank(text)) return defaultVal;
    std::vector<int32_t> list;
    for (std::string_view piece : SplitDropEmpty(text, ",")) {
        int32_t v = 0;
        // A piece that fails to parse is left out and the rest keep their order, so "3,x,7" reads
        // as {3, 7}. If no piece parses, the result is an empty list, not the default.
        if (Util::ParseInt(piece, v)) list.push_back(v);
    }
    return list;
}

DoubleListCfgKey::DoubleListCfgKey(std::string key, std::vector<double> defaultVal)
    : CfgKey(std::move(key), std::move(defaultVal)) {
    Load();
}
DoubleListCfgKey::DoubleListCfgKey(std::vector<double> defaultVal) : CfgKey(std::move(defaultVal)) {}

void DoubleListCfgKey::SaveVal(const std::string& key, const std::vector<double>& val) {
    std::string text;
    for (size_t i = 0; i < val.size(); ++i) {
        if (i != 0) text += ',';
        // The number text must not contain a ',' itself, or LoadVal would cut one number into two
        // pieces.
        Util::AppendStoredNumberText(text, val[i]);
    }
    Prefs().SetString(key, text);
}

std::vector<double> DoubleListCfgKey::LoadVal(const std::string& key, const std::vector<double>& defaultVal) const {
    const std::string text = Prefs().GetString(key);
    if (IsBlank(text)) return defaultVal;
    std::vector<double> list;
    for (std::string_view piece : SplitDropEmpty(text, ",")) {
        // Group separators would swallow the list separator, so pieces are parsed one by one.
        double v = 0.0;
        if (Util::ParseStoredDouble(piece, v)) list.push_back(v);
    }
    return list;
}

// --- Day values ----------------------------------------------------------------------------------

IntDayCfgKey::IntDayCfgKey(std::string key, int32_t defaultVal) : CfgKey(std::move(key), defaultVal) { Load(); }
IntDayCfgKey::IntDayCfgKey(int32_t defaultVal) : CfgKey(defaultVal) {}

// The trusted clock's day, so setting the clock back does not bring back a day's values.
std::string IntDayCfgKey::TodayStr() { return TrustedClock::DayText(); }

// Compares for difference, not order, so a stored day later than today expires as well. An empty
// day never expires; a keyless value keeps it empty, because SaveVal is not called for it, and so
// holds its value past midnight.
bool IntDayCfgKey::Expired() const { return !_dayStr.empty() && TodayStr() != _dayStr; }

// Runs on every Val() and ValRef(). LoadVal sets the same old day again, so an expired key goes
// back to the store on each read until a save stamps it with today. The fall back to the default
// raises no OnChange.
void IntDayCfgKey::TryReload() const {
    // The stored day is not today, so this yields the default; the store keeps the old text
    // until the next assignment.
    if (Expired()) _val = LoadVal(_key, _defaultVal);
}

void IntDayCfgKey::SaveVal(const std::string& key, const int32_t& val) {
    // The day must be renewed together with the text. SetVal calls this before it stores the new
    // value in memory, so the next Val() finds today's day and does not replace that value with
    // the default. A value of 3 is written as "yyyy_MM_dd__3".
    _dayStr = TodayStr();
    Prefs().SetString(key, _dayStr + "__" + std::to_string(val));
}

int32_t IntDayCfgKey::LoadVal(const std::string& key, const int32_t& defaultVal) const {
    const std::string text = Prefs().GetString(key);
    if (text.empty()) return defaultVal;
    // Only the double underscore separates; the single ones inside the day stay in the first
    // piece.
    const auto pieces = SplitDropEmpty(text, "__");
    if (pieces.empty()) return defaultVal;  // text of underscores only
    // Has to be set before the Expired() test below, which compares this member with today. Text
    // without a day, such as "5", makes "5" the day, which never equals today, so the default is
    // returned.
    _dayStr = std::string(pieces.front());
    if (Expired()) return defaultVal;
    int32_t v = 0;
    // Today's entry with a missing or unreadable number also gives the default, not 0.
    if (pieces.size() < 2 || !Util::ParseInt(pieces[1], v)) return defaultVal;
    return v;
}
