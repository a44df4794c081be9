/*
 * Creates tips on timers and owns them until they are released. LogicUpdate() advances the
 * countdowns, whose actions pick a table row and pass it to ShowTip(), which stores the tip and
 * offers its id to the main window. mShowInfos is the shared state: its counts by type decide
 * whether the countdowns advance, and lookups by id search it.
 */
#include "features/tips/TipMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/BuffTypes.h"
#include "economy/EconomySeams.h"
#include "economy/FactoryDataMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "framework/EventManager.h"
#include "framework/GameIds.h"
#include "framework/GameTuning.h"
#include "framework/ProjectRes.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "screens/MainWindow.h"

namespace {
// An empty icon stays empty instead of becoming a path to the bare folder.
std::string Picture(const std::string& icon) { return icon.empty() ? std::string() : ProjectRes::Path("RefTextures/" + icon); }

int CurrentFactory() {
    if (!FactoryDataMgr::IsEnabled) return 0;
    const FactoryInfo* info = FactoryDataMgr::Instance()->CurFactoryInfo();
    return info ? info->mRefFactoryID() : 0;
}
}  // namespace

void TipMgr::Init() {
    mGiftCountDown = CountDown(baseGiftTime, [this] { RandomGift(); }, "TipGift");
    mGoldCountDown = CountDown(baseGoldTime, [this] { RandomGold(); }, "TipGold");
    mGuideCountDown = CountDown(randomGuideTime, [this] { RandomGuide(); }, "TipGuide");
    IsEnabled = true;
}

void TipMgr::LogicUpdate() {
    if (mIsGiftFull()) {
        // Resetting drops the time already waited, so after a gift tip is released a full interval
        // starts. The guide countdown below is just not ticked and goes on from where it stood.
        mGiftCountDown.Reset();
        mGoldCountDown.Reset();
    } else {
        mGiftCountDown.Tick();
        mGoldCountDown.Tick();
    }
    if (!mIsGuideFull()) mGuideCountDown.Tick();
}

int TipMgr::Count(TipType type) const {
    return static_cast<int>(
        std::count_if(mShowInfos.begin(), mShowInfos.end(), [type](const auto& t) { return t->tipType == type; }));
}

TipInfo* TipMgr::TipInfoOfID(int tipID) const {
    for (const auto& t : mShowInfos)
        if (t->mTipID == tipID) return t.get();
    return nullptr;
}

bool TipMgr::ReleaseTipInfo(const TipInfo* tipInfo) {
    // Compared by address without reading through the argument, so null or an already released tip
    // gives false. Erasing destroys the TipInfo, and pointers to it end here.
    auto it = std::find_if(mShowInfos.begin(), mShowInfos.end(), [tipInfo](const auto& t) { return t.get() == tipInfo; });
    if (it == mShowInfos.end()) return false;
    mShowInfos.erase(it);
    return true;
}

bool TipMgr::CanGuideShow(const RefTipGuide& row) const {
    auto it = mGuideShowTimes.find(row.TipGuideType);
    // A type not yet shown has no entry and may show at once. With a Time of 300, a type last
    // shown at 100 may return from 400 on.
    return it == mGuideShowTimes.end() || platform::Time::TimeSinceStart() - it->second >= row.Time;
}

void TipMgr::UseGuide(const RefTipGuide& row) { mGuideShowTimes[row.TipGuideType] = platform::Time::TimeSinceStart(); }

double TipMgr::mGiftReward() const {
    const GameTuning& t = GameTuning::Current();
    // Each call draws new seconds, so two calls give different amounts; a caller that shows and
    // pays a reward needs to keep one result. With 60 seconds, an income of 10 and a bonus of 0.5
    // it is 900.
    const float secs = platform::Random::Range(t.GoldCashRewardMinSeconds, t.GoldCashRewardMaxSeconds);
    const float freeCash = Seam<ProfitBonuses>::Get().UpgradeProfit(ProfitType::FreeCash, 0);
    platform::Log::Info(fmt::format("mGiftReward secs:{0}, FreeCashMulti:{1}", secs, freeCash));
    return FactoryMgr::Instance().IncomeBasePerSec() * static_cast<double>(secs) * (1.0 + static_cast<double>(freeCash));
}

void TipMgr::ShowTip(TipType type, const RefBase* row, const std::string& icon) {
    auto info = std::make_unique<TipInfo>();
    info->mTipID = GameIds::NewDynamicID();
    info->tipType = type;
    info->TipSprite = Picture(icon);
    info->TipIcon = icon;
    info->mData = row;
    const int id = info->mTipID;
    // Stored before the offer, because the button finds the tip through TipInfoOfID(). The id is
    // copied earlier since info is empty after the move.
    mShowInfos.push_back(std::move(info));
    MainWindow::OfferTip(id);
}

void TipMgr::RandomGift() {
    mGiftCountDown.mTargetTime = baseGiftTime;
    const float chance = firstGift ? 1.0f : 0.5f;
    if (platform::Random::Range(0.0f, 1.0f) > chance) return;
    for (const auto& entry : RefTipGift::cacheMap) {
        if (entry.row->TipGiftType != TipGiftType::Cash) continue;
        // Cleared only once a cash row is found, so the certain first gift is not used up by a
        // table without one.
        firstGift = false;
        ShowTip(TipType::Gift, entry.row.get(), entry.row->IconStr);
        return;
    }
}

void TipMgr::RandomGold() {
    const float profit = Seam<ProfitBonuses>::Get().UpgradeProfit(ProfitType::GoldProduct, CurrentFactory());
    // Each 0.01 of the upgrade takes half a second off the interval.
    mGoldCountDown.mTargetTime = baseGoldTime + profit / -0.02f;
    platform::Log::Info(fmt::format("RandomGold next mTargetTime:{0}", mGoldCountDown.mTargetTime));
    for (const auto& entry : RefTipGift::cacheMap) {
        if (entry.row->TipGiftType != TipGiftType::GoldProduct) continue;
        ShowTip(TipType::Gift, entry.row.get(), entry.row->IconStr);
        return;
    }
}

void TipMgr::RandomGuide() {
    std::vector<const RefTipGuide*> candidates;
    for (const auto& entry : RefTipGuide::cacheMap)
        if (CanGuideShow(*entry.row)) candidates.push_back(entry.row.get());
    // Nothing is recorded in this case; the guides are tried again when the countdown next fires.
    if (candidates.empty()) return;
    const RefTipGuide* row = candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
    // The type's waiting time runs from the tip's appearance, not from its being tapped or closed.
    UseGuide(*row);
    ShowTip(TipType::Guide, row, row->IconStr);
}

void TipMgr::RandomNews() {
    if (RefTipNew::cacheMap.Empty()) return;
    const int pick = platform::Random::Range(0, static_cast<int>(RefTipNew::cacheMap.Count()));
    int i = 0;
    for (const auto& entry : RefTipNew::cacheMap) {
        // Counts through the table to the picked position: a pick of 2 passes two rows and shows
        // the third.
        if (i++ != pick) continue;
        ShowTip(TipType::News, entry.row.get(), entry.row->IconStr);
        return;
    }
}
