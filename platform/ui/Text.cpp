/*
 * Turns a label's term into the string it shows, through one lookup hook and one generation
 * counter shared by all labels. A language change only raises the counter; DisplayText compares it
 * with the generation the label last resolved at and translates again when they differ. The text
 * and term setters put the label's own generation back to 0, a value below the counter's start, so
 * the next read resolves afresh.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/assets/FieldReader.h"

namespace platform {

namespace {
Text::TermLookup sLookup = nullptr;
uint64_t sGeneration = 1;

// An argument that is a term without a translation falls back to its key, so its placeholder is
// filled even when no hook is installed.
std::string PlainArgText(const TextArg& a) {
    if (!a.isTerm) return a.text;
    std::string out;
    if (sLookup && sLookup(a.text, out)) return out;
    return a.text;
}
}  // namespace

void Text::SetTermLookup(TermLookup lookup) {
    sLookup = lookup;
    TermsChanged();
}

bool Text::HasTermLookup() { return sLookup != nullptr; }

void Text::TermsChanged() { ++sGeneration; }

std::string Text::Format(std::string_view pattern, const std::vector<std::string>& args) {
    if (args.empty()) return std::string(pattern);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit between braces is a placeholder, so "{10}" is copied as written. For
        // "LV {0}" with "3" the match is at i = 3: "3" is appended and i moves on to the closing
        // brace, giving "LV 3". Inserted text is not scanned again, so braces inside an argument
        // stay.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
            if (index < args.size()) {
                out += args[index];
                i += 2;
                continue;
            }
        }
        out.push_back(pattern[i]);
    }
    return out;
}

std::string Text::Resolve(std::string_view term, const std::vector<TextArg>& args) {
    std::string pattern;
    if (!sLookup || !sLookup(term, pattern)) pattern = std::string(term);
    if (args.empty()) return pattern;
    std::vector<std::string> plain;
    plain.reserve(args.size());
    for (const TextArg& a : args) plain.push_back(PlainArgText(a));
    return Format(pattern, plain);
}

void Text::SetText(std::string text) {
    mText = std::move(text);
    mTerm.clear();
    mArgs.clear();
    mResolvedGeneration = 0;
}

void Text::SetTerm(std::string term) {
    mTerm = std::move(term);
    mArgs.clear();
    mResolvedGeneration = 0;
}

void Text::SetTerm(std::string term, std::vector<TextArg> args) {
    std::vector<std::string> plain;
    plain.reserve(args.size());
    for (const TextArg& a : args) plain.push_back(a.text);
    // Must run before the term is moved away below. Arguments that are terms go in by their keys,
    // untranslated.
    mText = Format(term, plain);
    mTerm = std::move(term);
    mArgs = std::move(args);
    mResolvedGeneration = 0;
}

const std::string& Text::DisplayText() const {
    if (mTerm.empty()) return mText;
    if (mResolvedGeneration != sGeneration) {
        // Stored before the lookup, so a term that is not found is not looked up again on every
        // read, only after the generation changes.
        mResolvedGeneration = sGeneration;
        std::string pattern;
        if (!sLookup || !sLookup(mTerm, pattern)) {
            mResolved = mText;
        } else if (mArgs.empty()) {
            mResolved = std::move(pattern);
        } else {
            std::vector<std::string> plain;
            plain.reserve(mArgs.size());
            for (const TextArg& a : mArgs) plain.push_back(PlainArgText(a));
            mResolved = Format(pattern, plain);
        }
    }
    return mResolved;
}

int Text::MinFontSize() const {
    // An explicit minimum is capped at the font size. Without one, a size of 28 gives 28 * 0.6 =
    // 16.8, rounded up to 17.
    if (mMinFontSize > 0) return mMinFontSize < mFontSize ? mMinFontSize : mFontSize;
    return static_cast<int>(std::ceil(static_cast<float>(mFontSize) * kMinFontScale));
}

void Text::Read(Text& t, FieldReader& r) {
    ReadGraphic(t, r);
    t.mText = r.ReadString("text", t.mText);
    t.mTerm = r.ReadString("term", t.mTerm);
    const int size = r.ReadInt("fontSize", t.mFontSize);
    if (size > 0)
        t.mFontSize = size;
    else
        r.Error("fontSize", "must be positive");
    t.mAlign = static_cast<TextAlign>(r.ReadChoice("alignment",
                                                   {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"},
                                                   static_cast<int>(t.mAlign)));
    t.mWrap = r.ReadBool("wrap", t.mWrap);
    const int minSize = r.ReadInt("minFontSize", t.mMinFontSize);
    if (minSize >= 0)
        t.mMinFontSize = minSize;
    else
        r.Error("minFontSize", "must not be negative");
}

}  // namespace platform
