#pragma once
// A text shown for a given number of seconds on request (LGFlashTxt). The screens' start-up
// listens for the record and opens this window when a text is to be shown; the window
// hides the text after mSecs of game time and closes.

#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Node;
class Text;
}  // namespace platform
class LGFlashTxt;

class FlashTxtArtWin : public BaseArtWin {
public:
    platform::Node* mTxtParent = nullptr;
    platform::Text* mTxt = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class FlashTxtWindow : public BaseWindowWrapper<FlashTxtWindow> {
public:
    static constexpr const char* kTypeName = "FlashTxtWindow";

    FlashTxtArtWin* mFlashTxtArtWin = nullptr;
    bool mIsFlash = false;
    float mPassTime = 0.0f;
    float mDuration = 0.0f;

    // The bus entry point: opens the window for a text to show, hides it otherwise.
    static void OnFlashTxtRequest(const LGFlashTxt& e);

    void InitCtrl() override;
    void LogicUpdate() override;
    void Show(const LGFlashTxt& e);

private:
    void HideText();
};
