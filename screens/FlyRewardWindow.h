#pragma once
// The offer dialog of one flying-reward kind: what watching an advertisement gives. Accepting
// requests the advertisement and, on completion, grants the reward, closes the dialog and the
// kind's fly button. Closing without watching keeps the offer as a fly button for
// MaxAdBtnSecs. An advertisement that does not complete changes nothing.

#include <string>

#include <glm/vec4.hpp>

#include "framework/CommonAdType.h"
#include "framework/FlyRewardType.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;

// How a flying-reward kind is drawn without a picture: an icon glyph on a disc of its colour
// (the balloon's model and the offer dialog's icon agree).
struct FlyRewardLook {
    const char* glyph;
    glm::vec4 color;
};
FlyRewardLook LookOf(FlyRewardType kind);

class FlyRewardArtWin : public BaseArtWin {
public:
    platform::Node* bg = nullptr;
    KxButton* btnClose = nullptr;
    platform::Text* txtTitle = nullptr;
    platform::Image* imgIcon = nullptr;
    platform::Node* mContainerOfHeroModel = nullptr;
    platform::Text* txtDesc = nullptr;
    platform::Text* txtReward = nullptr;
    platform::Text* txtDiamondReward = nullptr;
    KxButton* btnSumit = nullptr;
    // Per kind: icon sprite and title / description terms (designer data).
    std::string Sprite_FLY_Coin = "Stackworks/UI/Sprites/fly_coin";
    std::string CoinTitle = "Free Cash";
    std::string Sprite_FLY_AutoCollect = "Stackworks/UI/Sprites/fly_autocollect";
    std::string AutoCollectTitle = "Auto Collect";
    std::string AutoCollectDesc = "Auto Collect For {0} Secs!";
    std::string Sprite_FLY_Boost = "Stackworks/UI/Sprites/fly_boost";
    std::string BoostTitle = "Boost";
    std::string BoostDesc = "SPEED UP FOR {0} SEC!";
    std::string Sprite_FLY_AddRunner = "Stackworks/UI/Sprites/fly_addrunner";
    std::string AddRunnerTitle = "Add";
    std::string AddRunnerDesc = "Add {0} Level Ball!";
    std::string Sprite_FLY_profit = "Stackworks/UI/Sprites/fly_profit";
    std::string ProfitTitle = "PROFIT";
    std::string ProfitDesc = "PROFIT X2 For {0} SEC!";

    static void Read(FlyRewardArtWin& a, platform::FieldReader& r);

protected:
    void Bind(ArtBinder& b) override;
};

class FlyRewardWindow : public BaseWindowWrapper<FlyRewardWindow> {
public:
    static constexpr const char* kTypeName = "FlyRewardWindow";

    FlyRewardArtWin* mFlyRewardArtWin = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    double reward = 0.0;
    int mDiamonReward = 0;
    platform::Node* mHeroModelOfAdBtn = nullptr;

    static void OpenWindow(FlyRewardType kind);
    static CommonAdType AdTypeOf(FlyRewardType kind);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnAdClick();
    void OnCloseClick();
    // The grant of a completed advertisement for `kind` (coins: `coins`, diamonds: `diamonds`).
    void SuccessAD(FlyRewardType kind, double coins, int diamonds);

private:
    void Fill();
};
