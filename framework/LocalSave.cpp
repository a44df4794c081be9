/*
 * Typed reads and writes of the preference store, where a read may also write. A numeric getter
 * first looks at which form the entry holds: its own form is returned as it is, another numeric
 * form is converted, logged and stored again through the matching setter. Doubles and longs live
 * as text, so their getters end in a decode step that turns to a backup or the default when the
 * text does not parse. Nothing is cached here.
 */
#include "framework/LocalSave.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {

// Gives a pointer into the store's own map, null for a missing key. Callers copy the number out
// and build the warning before they call a setter, since the setter may replace the value pointed
// at.
const platform::PrefValue* Entry(const std::string& key) {
    const auto& entries = platform::Prefs().Entries();
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

// An entry holding a number in another form than its encoding (a hand edit, another tool) is
// read as that number, with a warning naming the key; the callers then write it back in its
// own encoding, so the next start reads it plainly.
void WarnOtherType(const std::string& key, const char* found, const std::string& readAs) {
    platform::Log::Warning("Stored value of " + key + " is " + found + "; read as " + readAs);
}

}  // namespace

int32_t LocalSave::GetInt(const std::string& key, int32_t fallback) {
    const platform::PrefValue* e = Entry(key);
    if (!e) return fallback;
    if (const int32_t* i = std::get_if<int32_t>(e)) return *i;
    if (const std::string* text = std::get_if<std::string>(e)) {
        int32_t v = 0;
        // Unreadable text gives the fallback quietly and stays stored as it was; only the double
        // and long forms are repaired from a backup.
        if (!Util::ParseInt(*text, v)) return fallback;
        WarnOtherType(key, ("the text \"" + *text + "\", not an integer entry").c_str(), std::to_string(v));
        SetInt(key, v);
        return v;
    }
    const float f = std::get<float>(*e);
    // Written as a negation so that NaN, which equals nothing, is refused too. Infinity equals its
    // own rounding and is stopped by the bound: 2147483520 is the largest float below 2^31, and
    // the next one up would overflow the cast. So 3.0 reads as 3 and 2.5 gives the fallback.
    if (!(std::nearbyint(f) == f && std::fabs(f) <= 2147483520.0f)) return fallback;
    WarnOtherType(key, "a float, not an integer entry", std::to_string(static_cast<int32_t>(f)));
    SetInt(key, static_cast<int32_t>(f));
    return static_cast<int32_t>(f);
}
void LocalSave::SetInt(const std::string& key, int32_t value) { platform::Prefs().SetInt(key, value); }

float LocalSave::GetFloat(const std::string& key, float fallback) {
    const platform::PrefValue* e = Entry(key);
    if (!e) return fallback;
    if (const float* f = std::get_if<float>(e)) return *f;
    if (const int32_t* i = std::get_if<int32_t>(e)) {
        // A float has 24 bits of precision, so whole numbers past 16777216 can round: 16777217
        // becomes 16777216.
        const float v = static_cast<float>(*i);
        WarnOtherType(key, "an integer, not a float entry", std::to_string(*i));
        SetFloat(key, v);
        return v;
    }
    double v = 0.0;
    const std::string& text = std::get<std::string>(*e);
    if (!Util::ParseDouble(text, v)) return fallback;
    WarnOtherType(key, ("the text \"" + text + "\", not a float entry").c_str(), Util::NumberText(v));
    SetFloat(key, static_cast<float>(v));
    return static_cast<float>(v);
}
void LocalSave::SetFloat(const std::string& key, float value) { platform::Prefs().SetFloat(key, value); }

std::string LocalSave::GetString(const std::string& key, const std::string& fallback) {
    return platform::Prefs().GetString(key, fallback);
}
void LocalSave::SetString(const std::string& key, const std::string& value) { platform::Prefs().SetString(key, value); }

bool LocalSave::GetBool(const std::string& key, bool fallback) {
    // The fallback applies to a missing key only: an entry that GetInt cannot read comes back as 0
    // and so as false, even with a true fallback. The text "1" becomes integer 1 and gives true; a
    // stored 2 gives false.
    if (!platform::Prefs().HasKey(key)) return fallback;
    return GetInt(key, 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool value) { platform::Prefs().SetInt(key, value ? 1 : 0); }

// The fallback goes through its own text, so a value read back never depends on whether the
// entry was there.
double LocalSave::GetDouble(const std::string& key, double fallback) {
    const platform::PrefValue* e = Entry(key);
    if (const int32_t* i = e ? std::get_if<int32_t>(e) : nullptr) {
        const double v = *i;
        WarnOtherType(key, "an integer entry, not number text", std::to_string(*i));
        SetDouble(key, v);
        return v;
    }
    if (const float* f = e ? std::get_if<float>(e) : nullptr) {
        const double v = *f;
        WarnOtherType(key, "a float entry, not number text", Util::NumberText(v));
        SetDouble(key, v);
        return v;
    }
    return DecodeDouble(key, e ? std::get<std::string>(*e) : Util::StoredNumberText(fallback), fallback);
}
void LocalSave::SetDouble(const std::string& key, double value) {
    // Kept as text because a float entry would lose digits of a double.
    platform::Prefs().SetString(key, Util::StoredNumberText(value));
}

int64_t LocalSave::GetLong(const std::string& key, int64_t fallback) {
    const platform::PrefValue* e = Entry(key);
    if (const int32_t* i = e ? std::get_if<int32_t>(e) : nullptr) {
        const int64_t v = *i;
        WarnOtherType(key, "an integer entry, not number text", std::to_string(v));
        SetLong(key, v);
        return v;
    }
    if (const float* f = e ? std::get_if<float>(e) : nullptr) {
        // Only whole numbers a float holds exactly; anything else is not a stored moment or count.
        if (!(std::nearbyint(*f) == *f && std::fabs(*f) < 9.2e18f)) return DecodeLong(key, Util::NumberText(*f), fallback);
        // The bound just under 2^63 (about 9.223e18) keeps this cast defined. A float 5.0 is
        // stored again as "5", while 2.5 has already gone to DecodeLong as text.
        const int64_t v = static_cast<int64_t>(*f);
        WarnOtherType(key, "a float entry, not number text", std::to_string(v));
        SetLong(key, v);
        return v;
    }
    return DecodeLong(key, e ? std::get<std::string>(*e) : LongText(fallback), fallback);
}
void LocalSave::SetLong(const std::string& key, int64_t value) { platform::Prefs().SetString(key, LongText(value)); }

bool LocalSave::HasKey(const std::string& key) { return platform::Prefs().HasKey(key); }
void LocalSave::DeleteKey(const std::string& key) { platform::Prefs().DeleteKey(key); }
void LocalSave::DeleteAll() { platform::Prefs().DeleteAll(); }

std::string LocalSave::LongText(int64_t value) { return std::to_string(value); }

namespace {

// A number text that does not read is a damaged entry: the newest backup's value for the key
// when that reads, else the default; one warning either way, and the value written back.
template <typename T>
T Repaired(const std::string& key, const std::string& text, T fallback, const char* what, bool (*parse)(std::string_view, T&),
           std::string (*show)(T)) {
    T value{};
    const std::optional<platform::PrefValue> backup = platform::Prefs().BackupValue(key);
    // Only a text entry in the backup counts; an integer or float there is passed over and the
    // default is used. The pointer refers into the local optional, which must outlive it.
    const std::string* backupText = backup ? std::get_if<std::string>(&*backup) : nullptr;
    std::string outcome;
    if (backupText && parse(*backupText, value)) {
        outcome = "reading the newest backup's value " + show(value);
    } else {
        value = fallback;
        outcome = "reading the default " + show(value);
    }
    platform::Log::Warning("Stored value of " + key + " is not " + what + ": \"" + text + "\"; " + outcome);
    return value;
}

// Repaired calls these through plain function pointers, so each must match the exact parameter and
// return types of its T.
bool ParseStoredDouble(std::string_view text, double& v) { return Util::ParseStoredDouble(text, v); }
bool ParseStoredLong(std::string_view text, int64_t& v) { return Util::ParseLong(text, v); }
std::string ShowDouble(double v) { return Util::NumberText(v); }
std::string ShowLong(int64_t v) { return std::to_string(v); }

}  // namespace

double LocalSave::DecodeDouble(const std::string& key, const std::string& text, double fallback) {
    double value = 0.0;
    if (Util::ParseStoredDouble(text, value)) return value;
    value = Repaired<double>(key, text, fallback, "a number", ParseStoredDouble, ShowDouble);
    // Storing the chosen value lets the next read parse at once, so the warning is not repeated.
    SetDouble(key, value);
    return value;
}

// With the text "abc" and a backup of "40" this gives 40 and stores "40"; without a usable backup
// it gives the fallback and stores that.
int64_t LocalSave::DecodeLong(const std::string& key, const std::string& text, int64_t fallback) {
    int64_t value = 0;
    if (Util::ParseLong(text, value)) return value;
    value = Repaired<int64_t>(key, text, fallback, "an integer", ParseStoredLong, ShowLong);
    SetLong(key, value);
    return value;
}
