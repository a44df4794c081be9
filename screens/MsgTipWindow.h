#pragma once
// A short message that closes itself: 1.5 s (closeTime, game time) after it opens it plays
// its "Close" animation and closes 0.5 s later. Pressing close starts that on the next frame.
// A new message while one shows replaces the text and starts the time again. The text is a
// localization term when the table has it (shown in the player's language), else shown as is.

#include "platform/tween/Tween.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform
class KxButton;

class MsgTipArtWin : public BaseArtWin {
public:
    platform::Text* txtTitle = nullptr;
    platform::Animator* m_anim = nullptr;  // optional; trigger "Close"
    KxButton* btnClose = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    static constexpr const char* kTypeName = "MsgTipWindow";
    static constexpr float kCloseAnimSecs = 0.5f;

    MsgTipArtWin* mMsgTipArtWin = nullptr;
    float curTime = 0.0f;
    float closeTime = 1.5f;
    platform::TweenPtr coDelay;

    static void ShowTip(const std::string& text);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void LogicUpdate() override;
    bool ClosePending() const { return coDelay && coDelay->IsActive(); }

private:
    void Restart();
    void OnCloseClick();
};
