#include "framework/LocalSave.h"

#include "framework/Util.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

int32_t LocalSave::GetInt(const std::string& key, int32_t fallback) { return platform::Prefs().GetInt(key, fallback); }
void LocalSave::SetInt(const std::string& key, int32_t value) { platform::Prefs().SetInt(key, value); }

float LocalSave::GetFloat(const std::string& key, float fallback) { return platform::Prefs().GetFloat(key, fallback); }
void LocalSave::SetFloat(const std::string& key, float value) { platform::Prefs().SetFloat(key, value); }

std::string LocalSave::GetString(const std::string& key, const std::string& fallback) {
    return platform::Prefs().GetString(key, fallback);
}
void LocalSave::SetString(const std::string& key, const std::string& value) { platform::Prefs().SetString(key, value); }

bool LocalSave::GetBool(const std::string& key, bool fallback) {
    if (!platform::Prefs().HasKey(key)) return fallback;
    return platform::Prefs().GetInt(key, 0) == 1;
}
void LocalSave::SetBool(const std::string& key, bool value) { platform::Prefs().SetInt(key, value ? 1 : 0); }

// The fallback goes through its own text, so a value read back never depends on whether the
// entry was there.
double LocalSave::GetDouble(const std::string& key, double fallback) {
    return DecodeDouble(key, platform::Prefs().GetString(key, Util::StoredNumberText(fallback)));
}
void LocalSave::SetDouble(const std::string& key, double value) {
    platform::Prefs().SetString(key, Util::StoredNumberText(value));
}

int64_t LocalSave::GetLong(const std::string& key, int64_t fallback) {
    return DecodeLong(key, platform::Prefs().GetString(key, LongText(fallback)));
}
void LocalSave::SetLong(const std::string& key, int64_t value) { platform::Prefs().SetString(key, LongText(value)); }

bool LocalSave::HasKey(const std::string& key) { return platform::Prefs().HasKey(key); }
void LocalSave::DeleteKey(const std::string& key) { platform::Prefs().DeleteKey(key); }
void LocalSave::DeleteAll() { platform::Prefs().DeleteAll(); }

std::string LocalSave::LongText(int64_t value) { return std::to_string(value); }

double LocalSave::DecodeDouble(const std::string& key, const std::string& text) {
    double value = 0.0;
    if (Util::ParseStoredDouble(text, value)) return value;
    platform::Log::Warning("Stored value of " + key + " is not a number: \"" + text + "\"; reading 0");
    return 0.0;
}

int64_t LocalSave::DecodeLong(const std::string& key, const std::string& text) {
    int64_t value = 0;
    if (Util::ParseLong(text, value)) return value;
    platform::Log::Warning("Stored value of " + key + " is not an integer: \"" + text + "\"; reading 0");
    return 0;
}
