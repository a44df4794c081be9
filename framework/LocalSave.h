#pragma once
// Direct access to store keys with the config keys' encodings, for code that has no CfgKey.
// Reads and writes platform::Prefs() (memory only; flushing is the game-state layer's job).
// Every getter takes the fallback as its second argument.
//
// Double and long values are string entries: Util::StoredNumberText (reads back as the same
// double) / decimal digits. When the key is absent the fallback's text is converted; stored text
// that does not convert is taken from the newest backup, else the fallback (see DecodeDouble).
// Bools are integer entries 1 / 0; true exactly when the stored integer is 1.
// An entry that holds a number in another form than its encoding (an int entry for a double,
// the text "1" for an int or bool, a whole float for an int) is read as that number with a
// warning naming the key, so a hand-edited or oddly written save keeps its values. Strings
// are read only from string entries.

#include <cstdint>
#include <string>

class LocalSave {
public:
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void SetBool(const std::string& key, bool value);
    static double GetDouble(const std::string& key, double fallback = 0.0);
    static void SetDouble(const std::string& key, double value);
    static int64_t GetLong(const std::string& key, int64_t fallback = 0);
    static void SetLong(const std::string& key, int64_t value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // The encodings themselves, shared with the config keys.
    static std::string LongText(int64_t value);
    // Stored text to a number. Text that does not convert is a damaged entry: the newest
    // backup's value for the key when it converts, else `fallback`, with one warning naming
    // the key; the value is written back.
    static double DecodeDouble(const std::string& key, const std::string& text, double fallback);
    static int64_t DecodeLong(const std::string& key, const std::string& text, int64_t fallback);
};
