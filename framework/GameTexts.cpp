#include "framework/GameTexts.h"

#include "framework/GameSettings.h"
#include "framework/Util.h"
#include "platform/GlobalReset.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/ui/TextLayout.h"

namespace {
bool sInstalled = false;
int sListener = 0;
// Kept over game resets: it is the device's, not the game's.
LocaleChoice sDeviceLanguage;

bool LookUp(std::string_view term, std::string& out) { return platform::Loc().Lookup(term, out); }

void Uninstall() {
    if (sListener) platform::Loc().RemoveChangeListener(sListener);
    sListener = 0;
    platform::Text::SetTermLookup(nullptr);
    sInstalled = false;
}
}  // namespace

void GameTexts::Install(const std::string& projectFolder) {
    if (sInstalled) return;
    platform::Localization& loc = platform::Loc();
    if (loc.Languages().empty()) loc.LoadFromAssets(projectFolder);
    platform::Text::SetTermLookup(&LookUp);
    sListener = loc.AddChangeListener([] { platform::Text::TermsChanged(); });
    sInstalled = true;
    platform::GlobalReset::Register(platform::ResetPhase::Services, &sInstalled, [] { Uninstall(); });

    // The setting's own key is made later (GameSettings::Init, which also reports a stored
    // language the table lacks, and takes the current one as its default); its stored text is
    // read here.
    if (!platform::Prefs().HasKey(GameSettings::kKeyLanguage)) {
        ApplyDeviceLanguage();
        return;
    }
    const std::string stored = platform::Prefs().GetString(GameSettings::kKeyLanguage, "");
    if (loc.HasLanguage(stored)) loc.SetCurrentLanguage(stored);
}

void GameTexts::SetDeviceLanguage(LocaleChoice choice) { sDeviceLanguage = std::move(choice); }

void GameTexts::ApplyDeviceLanguage() {
    platform::Localization& loc = platform::Loc();
    const LocaleChoice& device = sDeviceLanguage;
    if (device.from.empty()) return;  // no locale set: the table's first language
    if (!loc.HasLanguage(device.language)) {
        platform::Log::Info("First start: the locale (" + device.from + ") names no shipped language; playing in " +
                            loc.CurrentLanguage());
        return;
    }
    loc.SetCurrentLanguage(device.language);
    platform::Log::Info("First start in the locale's language (" + device.from + "): " + device.language);
}

bool GameTexts::IsInstalled() { return sInstalled; }

void GameTexts::SetText(platform::Text* text, std::string_view str, std::vector<platform::TextArg> args) {
    if (!text) return;
    text->SetTerm(std::string(str), std::move(args));
}

std::string GameTexts::Get(std::string_view term, const std::vector<platform::TextArg>& args) {
    return platform::Text::Resolve(term, args);
}

namespace {
// A letter run right after a digit that the game's number formats write: the short-number
// suffixes (1.5K, 2.5aa) and the day of a clock text (1D 3:00:00).
bool IsNumberSuffix(std::string_view run) {
    if (run == "D") return true;
    for (const std::string& symbol : Util::symbols())
        if (!symbol.empty() && run == symbol) return true;
    return false;
}
bool IsAsciiLetter(uint32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }
}  // namespace

bool GameTexts::IsWordless(std::string_view text) {
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const uint32_t cp = platform::NextCodepoint(text, i);
        if (IsAsciiLetter(cp)) {
            size_t end = i;
            while (end < text.size() && IsAsciiLetter(static_cast<unsigned char>(text[end]))) ++end;
            const bool afterDigit = previous >= '0' && previous <= '9';
            if (!afterDigit || !IsNumberSuffix(text.substr(start, end - start))) return false;
            i = end;
            previous = 'a';
            continue;
        }
        previous = cp;
        if (cp < 0x80) continue;
        // Latin-1 signs, the multiplication and division signs, the punctuation, arrow, shape
        // and symbol blocks, and the private use area (the icon font's glyphs) carry no words;
        // anything else above ASCII is a letter.
        const bool sign = (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) ||
                          (cp >= 0xE000 && cp <= 0xF8FF);
        if (!sign) return false;
    }
    return true;
}
