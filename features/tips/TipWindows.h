#pragma once
// The windows a tip opens: the cash gift (TipGiftWindow), the gold product to sell
// (TipGoldItemWindow) and news (TipNewsWindow). Each is opened with its tip and releases it
// when it closes; a reward is paid once, and flies to the currency bar.

#include <glm/glm.hpp>

#include "features/tips/TipMgr.h"
#include "platform/Routine.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform
class KxButton;

// Releases the window's tip when it closes.
class TipWindowBase {
public:
    int mTipID = -1;
    void Take(const TipInfo& info) { mTipID = info.mTipID; }
    void Release();
    const TipInfo* Tip() const;
};

class TipGiftArtWin : public BaseArtWin {
public:
    platform::Image* imgIcon = nullptr;
    platform::Text* txtReward = nullptr;
    platform::Text* txtAdReward = nullptr;
    platform::Text* txtAdMul = nullptr;
    KxButton* btnAD = nullptr;
    KxButton* btnClaim = nullptr;  // shown after a short delay

    // Shows or hides Claim. Hidden, its row under the ad button is cut off the dialog, so no
    // empty band stays where it will sit; the dialog keeps its top, so the ad button never
    // moves when Claim comes.
    void ShowClaim(bool on);

protected:
    void Bind(ArtBinder& b) override;

private:
    platform::Node* mDialog = nullptr;
    glm::vec2 mFullSize{0.0f}, mFullAt{0.0f};  // the dialog's, as the template made it
    glm::vec2 mAdAt{0.0f};                     // the ad button's, above Claim
};

class TipGiftWindow : public BaseWindowWrapper<TipGiftWindow>, public TipWindowBase {
public:
    static constexpr const char* kTypeName = "TipGiftWindow";
    static constexpr float kClaimDelay = 2.0f;

    TipGiftArtWin* mArt = nullptr;
    double reward = 0.0;
    float adMul = 10.0f;

    static void OpenWithTip(const TipInfo& info);
    void InitCtrl() override;
    void OnClose() override;
    // The ×10 ad button shows only while a rewarded ad can be shown.
    void LogicUpdate() override;
    void OnClaim();
    void OnAD();

private:
    void ShowAdOffer();
    platform::Routine DelayClaim();
    void Pay(double amount);
    platform::RoutineHandle mDelay = 0;
    bool mPaid = false;
};

class TipGoldItemArtWin : public BaseArtWin {
public:
    platform::Image* imgIcon = nullptr;
    platform::Text* txtCount = nullptr;
    KxButton* btnSell = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class TipGoldItemWindow : public BaseWindowWrapper<TipGoldItemWindow>, public TipWindowBase {
public:
    static constexpr const char* kTypeName = "TipGoldItemWindow";

    TipGoldItemArtWin* mArt = nullptr;
    double reward = 0.0;

    static void OpenWithTip(const TipInfo& info);
    void InitCtrl() override;
    void OnClose() override;
    void OnSell();

private:
    bool mPaid = false;
};

class TipNewsArtWin : public BaseArtWin {
public:
    platform::Text* txtTitle = nullptr;
    platform::Image* imgIcon = nullptr;
    platform::Text* txtDesc = nullptr;
    KxButton* btnClose = nullptr;

protected:
    void Bind(ArtBinder& b) override;
};

class TipNewsWindow : public BaseWindowWrapper<TipNewsWindow>, public TipWindowBase {
public:
    static constexpr const char* kTypeName = "TipNewsWindow";

    TipNewsArtWin* mArt = nullptr;

    static void OpenWithTip(const TipInfo& info);
    void InitCtrl() override;
    void OnClose() override;
};

// Fills a text with a localization term (live in the current language).
void SetTermText(platform::Text* text, const std::string& term);
