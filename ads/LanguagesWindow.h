#pragma once
// The language list: one button per shipped language under mBtnContainer (in child order),
// each labelled with the language's own name; buttons beyond the shipped languages are
// hidden. Choosing one stores it as the player's language, switches every text at once and
// announces it (LGEventSettingChange with the language's name); the window stays open.
// The current language's button carries a check mark ("Check" child, optional).

#include <vector>

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Node;
}
class KxButton;

class LanguagesArtWin : public BaseArtWin {
public:
    KxButton* mBtnClose = nullptr;
    platform::Node* mBtnContainer = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class LanguagesWindow : public BaseWindowWrapper<LanguagesWindow> {
public:
    static constexpr const char* kTypeName = "LanguagesWindow";

    LanguagesArtWin* mLanguagesArtWin = nullptr;
    std::vector<KxButton*> mBtns;

    void InitCtrl() override;
    void OnPreOpen() override { Refresh(); }
    void Refresh();
    void OnClickLang(int index);
};
