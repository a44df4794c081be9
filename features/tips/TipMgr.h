#pragma once
// Tips: small icons that pop up on the main screen from time to time (a cash gift, a gold
// product to sell, a hint that points at a feature). The manager makes them on three
// repeating timers of game time; the main window shows each new tip on a free tip button
// (MainWindow::OfferTip with its id); the tip's window releases it when it closes.
//
// Timers: gifts every baseGiftTime (120 s; the first always gives cash, later ones half the
// time), gold products every baseGoldTime (180 s, shortened by the GoldProduct upgrade: 0.5 s
// for each 0.01), guide tips every randomGuideTime (120 s, each guide type at most once per
// its row's Time). While two gift tips are shown the gift and gold timers stand at zero;
// while two guide tips are shown the guide timer stands still.
//
// Created by the start-up (LogicSingleton), ticked every frame while IsEnabled.

#include <map>
#include <memory>
#include <vector>

#include "framework/EnabledFlag.h"
#include "features/tips/TipTypes.h"
#include "framework/CountDown.h"
#include "framework/KxSingleton.h"

class RefBase;

// One shown tip.
struct TipInfo {
    int mTipID = 0;
    TipType tipType = TipType::Gift;
    std::string TipSprite;      // the row's icon (a project picture path)
    bool canUse = true;
    const RefBase* mData = nullptr;  // the table row: RefTipGift, RefTipGuide or RefTipNew
    std::string TipIcon;  // the row's icon name ("Tip_Cash"), which picks the drawn glyph

    const RefTipGift* Gift() const { return tipType == TipType::Gift ? static_cast<const RefTipGift*>(mData) : nullptr; }
    const RefTipGuide* Guide() const {
        return tipType == TipType::Guide ? static_cast<const RefTipGuide*>(mData) : nullptr;
    }
    const RefTipNew* News() const { return tipType == TipType::News ? static_cast<const RefTipNew*>(mData) : nullptr; }
};

class TipMgr : public LogicSingleton<TipMgr> {
public:
    static constexpr const char* kTypeName = "TipMgr";
    static inline EnabledFlag<TipMgr> IsEnabled;

    std::vector<std::unique_ptr<TipInfo>> mShowInfos;
    float baseGiftTime = 120.0f;
    float baseGoldTime = 180.0f;
    bool firstGift = true;
    CountDown mGiftCountDown;
    CountDown mGoldCountDown;
    CountDown mGuideCountDown;
    float randomGuideTime = 120.0f;
    std::map<TipGuideType, double> mGuideShowTimes;  // game time of the last tip of each type
    float spawnTime = 180.0f;

    void Init() override;
    void Clear() {}
    void LogicUpdate();

    [[nodiscard]] TipInfo* TipInfoOfID(int tipID) const;
    // Removes the tip (its window closed); false when it was not shown.
    bool ReleaseTipInfo(const TipInfo* tipInfo);

    bool mIsGiftFull() const { return Count(TipType::Gift) > 1; }
    bool mIsGuideFull() const { return Count(TipType::Guide) > 1; }
    bool mIsNewsFull() const { return Count(TipType::News) >= 1; }
    bool CanShowNews() const { return Count(TipType::Gift) == 0; }
    [[nodiscard]] bool CanGuideShow(const RefTipGuide& row) const;
    void UseGuide(const RefTipGuide& row);

    // A gift's coins: 30 to 90 s of base income, raised by the FreeCash upgrade.
    double mGiftReward() const;

    void RandomGift();
    void RandomGold();
    void RandomGuide();
    void RandomNews();

private:
    friend class LogicSingleton<TipMgr>;
    TipMgr() = default;
    int Count(TipType type) const;
    void ShowTip(TipType type, const RefBase* row, const std::string& icon);
};
