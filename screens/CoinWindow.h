#pragma once
// The currency bar: the coin balance (and diamonds when enabled), and the target of every coin
// burst (LGCoinFly): it spawns the burst's icons on the interface root's fly layer and sends
// them into its coin or diamond icon.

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

protected:
    void Bind(ArtBinder& b) override;
};

class CoinWindow : public BaseWindowWrapper<CoinWindow> {
public:
    static constexpr const char* kTypeName = "CoinWindow";
    // Pool group and name of the burst icons.
    static constexpr const char* kFxGroup = "Particle";
    static constexpr const char* kFxName = "FxFly";

    CoinArtWin* mCoinArtWin = nullptr;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Refresh();

    // Icons spawned by the last burst (tests).
    int LastBurstCount() const { return mLastBurst; }

private:
    void OnCoinFly(const LGCoinFly& e);
    void OnCoinOpt(const LGCoinOptChange&) { Refresh(); }
    void OnDiamondOpt(const LGDiamondOptChange&) { Refresh(); }
    int mLastBurst = 0;
    platform::Subscriptions mSubs;
};
