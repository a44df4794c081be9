#pragma once
// The game's texts in the player's language. Install() (at the very start of the game, before
// the first window opens) loads the term table, makes every interface label that names a term
// look it up in the current language, relabels every label when the language changes, and
// applies the stored language setting ("Global_Lauguage") straight away, so even the loading
// window speaks it. Without a stored setting (a first start) the device's language is used
// when the game ships it: the start-up hands it over with SetDeviceLanguage beforehand.
//
// Code sets texts through SetText: the string is a term when the table has it (translated,
// its "{0}" placeholders filled with the arguments) and shown as written otherwise (numbers,
// names), so `SetText(txtLevel, "LV {0}", {level})` relabels itself when the language changes.

#include <string>
#include <string_view>
#include <vector>

#include "framework/LocaleLanguage.h"
#include "platform/ui/Text.h"

class GameTexts {
public:
    static void Install(const std::string& projectFolder);
    static bool IsInstalled();
    // What the locale asks for (LanguageForLocale); kept for later starts within the process.
    static void SetDeviceLanguage(LocaleChoice choice);

    // Sets a label to a term (or plain text) with its arguments; nothing without a label.
    static void SetText(platform::Text* text, std::string_view str, std::vector<platform::TextArg> args = {});
    // The translated, formatted text, for code that needs it as a string.
    static std::string Get(std::string_view term, const std::vector<platform::TextArg>& args = {});

    // A text without words in any script: numbers in the game's formats (1.5K, 2.5aa,
    // 1D 3:00:00), "1/1", "×2", arrows. It reads the same in every language and needs no term.
    static bool IsWordless(std::string_view text);

private:
    static void ApplyDeviceLanguage();
};
