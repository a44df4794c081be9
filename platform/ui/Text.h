#pragma once
// A text label. With a term key set, the shown text is the translation of the term, found
// through a lookup hook that the localization module installs (so the engine does not
// depend on it); a term the hook does not know, or no hook, shows the plain string.
// Setting the text from code takes the label over: the term is cleared.

#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    // Returns true and fills `out` when the term is known.
    using TermLookup = bool (*)(std::string_view term, std::string& out);
    // Installs the hook (null removes it). Also counts as a language change.
    static void SetTermLookup(TermLookup lookup);
    // Labels re-resolve their terms the next time they are read.
    static void TermsChanged();

    const std::string& String() const { return mText; }
    void SetText(std::string text);
    const std::string& Term() const { return mTerm; }
    void SetTerm(std::string term);
    // What the label shows now: the translated term or the plain string.
    const std::string& DisplayText() const;

    int FontSize() const { return mFontSize; }
    void SetFontSize(int size) { mFontSize = size > 0 ? size : 1; }
    TextAlign Alignment() const { return mAlign; }
    void SetAlignment(TextAlign a) { mAlign = a; }

    static void Read(Text& t, FieldReader& r);

private:
    std::string mText;
    std::string mTerm;
    int mFontSize = 28;
    TextAlign mAlign = TextAlign::MiddleCenter;

    mutable std::string mResolved;
    mutable uint64_t mResolvedGeneration = 0;  // 0: not resolved yet
};

}  // namespace platform
