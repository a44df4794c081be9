#include "platform/ui/Text.h"

#include "platform/assets/FieldReader.h"

namespace platform {

namespace {
Text::TermLookup sLookup = nullptr;
uint64_t sGeneration = 1;
}  // namespace

void Text::SetTermLookup(TermLookup lookup) {
    sLookup = lookup;
    TermsChanged();
}

void Text::TermsChanged() { ++sGeneration; }

void Text::SetText(std::string text) {
    mText = std::move(text);
    mTerm.clear();
    mResolvedGeneration = 0;
}

void Text::SetTerm(std::string term) {
    mTerm = std::move(term);
    mResolvedGeneration = 0;
}

const std::string& Text::DisplayText() const {
    if (mTerm.empty()) return mText;
    if (mResolvedGeneration != sGeneration) {
        mResolvedGeneration = sGeneration;
        if (!sLookup || !sLookup(mTerm, mResolved)) mResolved = mText;
    }
    return mResolved;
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
}

}  // namespace platform
