#pragma once
// A text label. With a term key set, the shown text is the translation of the term, found
// through a lookup hook that the localization module installs (so the engine does not
// depend on it); a term the hook does not know, or no hook, shows the plain string.
// Setting the text from code takes the label over: the term is cleared.
//
// A term may take arguments for its "{0}", "{1}" ... placeholders ("LV {0}" with "3"); an
// argument is plain text (numbers, names) or itself a term. Labels resolve lazily, so one
// TermsChanged() (a language change) relabels every label the next time it is read.
//
// Fitting: a text that is too wide for its rect wraps at spaces and between Chinese
// characters (unless wrap is off) and then shrinks, down to minFontSize (0: kMinFontScale of
// fontSize); see TextLayout.h.

#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// One argument of a term's placeholders.
struct TextArg {
    std::string text;
    bool isTerm = false;

    TextArg(std::string plain) : text(std::move(plain)) {}  // NOLINT: numbers and names read naturally
    TextArg(const char* plain) : text(plain) {}             // NOLINT
    static TextArg Term(std::string term) {
        TextArg a(std::move(term));
        a.isTerm = true;
        return a;
    }
};

class Text : public Graphic {
public:
    static constexpr float kMinFontScale = 0.6f;

    // Returns true and fills `out` when the term is known.
    using TermLookup = bool (*)(std::string_view term, std::string& out);
    // Installs the hook (null removes it). Also counts as a language change.
    static void SetTermLookup(TermLookup lookup);
    static bool HasTermLookup();
    // Labels re-resolve their terms the next time they are read.
    static void TermsChanged();
    // `pattern` with "{0}".."{9}" replaced by the arguments (a missing one stays as written).
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    // A term (or, when unknown, the term itself) translated and formatted with `args`.
    static std::string Resolve(std::string_view term, const std::vector<TextArg>& args = {});

    const std::string& String() const { return mText; }
    void SetText(std::string text);
    const std::string& Term() const { return mTerm; }
    // The plain string stays as the fallback.
    void SetTerm(std::string term);
    // The fallback becomes the term itself formatted with the arguments.
    void SetTerm(std::string term, std::vector<TextArg> args);
    const std::vector<TextArg>& Args() const { return mArgs; }
    // What the label shows now: the translated term or the plain string.
    const std::string& DisplayText() const;

    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size > 0 ? size : 1; }
    TextAlign Alignment() const { return mAlign; }
    void SetAlignment(TextAlign a) { mAlign = a; }
    bool Wrap() const { return mWrap; }
    void SetWrap(bool on) { mWrap = on; }
    // The smallest size the text may shrink to so that it fits.
    int MinFontSize() const;
    void SetMinFontSize(int size) { mMinFontSize = size > 0 ? size : 0; }

    static void Read(Text& t, FieldReader& r);

private:
    std::string mText;
    std::string mTerm;
    std::vector<TextArg> mArgs;
    int mFontSize = 28;
    int mMinFontSize = 0;
    TextAlign mAlign = TextAlign::MiddleCenter;
    bool mWrap = true;

    mutable std::string mResolved;
    mutable uint64_t mResolvedGeneration = 0;  // 0: not resolved yet
};

}  // namespace platform
