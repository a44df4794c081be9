#pragma once
// The currency bar: the coin balance (and diamonds when enabled), and the target of every coin
// burst (LGCoinFly): it spawns the burst's icons on the interface root's fly layer and sends
// them into its coin or diamond icon.
//
// Below the balance, a notice about the save: while saves cannot be written (read-only
// folder, full disk) a warning that stays until saving works again; after the save was
// restored from a backup, a message for kRestoredNoticeSecs. It re-reads the store twice a
// second.

#include <string_view>

#include "platform/Subscription.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class LGCoinFly;
class LGCoinOptChange;
class LGDiamondOptChange;

class CoinArtWin : public BaseArtWin {
public:
    platform::Image* mImgCoin = nullptr;
    platform::Text* mTxtCoin = nullptr;
    platform::Node* mGoDiamond = nullptr;
    platform::Image* mImgDiamond = nullptr;
    platform::Text* mTxtDiamond = nullptr;
    platform::Node* mGoSaveNotice = nullptr;
    platform::Text* mTxtSaveNotice = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class CoinWindow : public BaseWindowWrapper<CoinWindow> {
public:
    static constexpr const char* kTypeName = "CoinWindow";
    // Pool group and name of the burst icons.
    static constexpr const char* kFxGroup = "Particle";
    static constexpr const char* kFxName = "FxFly";
    static constexpr float kRestoredNoticeSecs = 15.0f;

    CoinArtWin* mCoinArtWin = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;
    void Refresh();
    // Shows, changes or hides the save notice from the store's state now.
    void RefreshSaveNotice();

    // Icons spawned by the last burst (tests).
    int LastBurstCount() const { return mLastBurst; }

private:
    void OnCoinFly(const LGCoinFly& e);
    void OnCoinOpt(const LGCoinOptChange&) { Refresh(); }
    void OnDiamondOpt(const LGDiamondOptChange&) { Refresh(); }
    int mLastBurst = 0;
    platform::Subscriptions mSubs;
    float mNoticeCheckIn = 0.0f;
    float mRestoredShownFor = 0.0f;
    std::string_view mShownTerm;  // of the notice now shown, empty when hidden
};
