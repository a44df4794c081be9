#pragma once
// Shown over a locked world: its unlock cost and the button that buys and enters it. The
// factory view opens it whenever the shown world is locked and closes it once unlocked.

#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Text;
}
class KxButton;
class LGCoinOptChange;

class NewWorldArtWin : public BaseArtWin {
public:
    KxButton* mBtnEnter = nullptr;
    platform::Text* mTextCost = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    static constexpr const char* kTypeName = "NewWorldWindow";

    NewWorldArtWin* mNewWorldArtWin = nullptr;

    ~NewWorldWindow() override;

    static void OpenWindow(double unlockCost);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreOpen() override;
    void RefreshEnter();
    void OnEnterClick();

private:
    void OnCoinOpt(const LGCoinOptChange&) { RefreshEnter(); }
    platform::Subscriptions mSubs;
};
