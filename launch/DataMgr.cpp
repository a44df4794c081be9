/*
 * Ties the game-wide state object to the services around it. Construction publishes its tuning and
 * touch speed, and Init then creates the persisted item counter and the save timer. Four game
 * events and that timer all end in SaveData, which flushes the preferences store. LogicUpdate
 * drives the timer, so without the per-frame call only events or direct calls save.
 */
#include "launch/DataMgr.h"

#include <fmt/format.h>

#include "economy/EconomyEvents.h"
#include "framework/CfgKeys.h"
#include "framework/CountDown.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/MessageTips.h"
#include "framework/RefIcon.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Time.h"
#include "world/CameraMgr.h"

DataMgr::DataMgr() {
    GameTuning::Install(this);
    TouchSpeed::Install(this);
}

// Runs before the base parts are destroyed, so both installed pointers are cleared while the
// objects they point to are still whole.
DataMgr::~DataMgr() {
    GameTuning::Install(nullptr);
    TouchSpeed::Install(nullptr);
}

void DataMgr::Init(const std::string& resDir) {
    BaseDataMgr<DataMgr>::Init(resDir);
    Sanitize();  // the scene's values are in by now
    mMaxItemID = std::make_unique<IntCfgKey>("Global_MaxItemID", 0);
    mSaveDataCountDown = std::make_unique<CountDown>(60.0f, [this] { SaveData(); }, "SaveData");

    // The handlers capture this, so their subscriptions are held in a member. Calling Init again
    // would add a second set, and one event would then save twice.
    mSubs += EventManager::Subscribe<LGEventFactoryUnlock>([this](const LGEventFactoryUnlock&) { SaveData(); });
    mSubs += EventManager::Subscribe<LGEventFactoryUpLevel>([this](const LGEventFactoryUpLevel&) { SaveData(); });
    mSubs += EventManager::Subscribe<LGEventFloorUnlock>([this](const LGEventFloorUnlock&) { SaveData(); });
    mSubs += EventManager::Subscribe<LGEventGameSave>([this](const LGEventGameSave&) { SaveData(); });

    Ads().Init();
}

void DataMgr::LogicUpdate() {
    BaseDataMgr<DataMgr>::LogicUpdate();
    const float dt = platform::Time::DeltaTime();
    // Runs even when scene scaling is off, because the touch speed needs its update every frame;
    // only the use of the zoom is conditional.
    const float zoom = UpdateTouchSpeed(dt);
    if (mEnableScaleScene && CameraMgr::IsEnabled()) CameraMgr::Instance()->ScaleScene(zoom);
    // Null until Init, so earlier frames skip the timer.
    if (mSaveDataCountDown) mSaveDataCountDown->Tick(dt);
}

void DataMgr::ClearData() { BaseDataMgr<DataMgr>::ClearData(); }

void DataMgr::SaveData() {
    platform::Log::Info("DataMgr SaveData");
    platform::Prefs().Save();
}

// ---- resources ----

std::string DataMgr::Sprite_Coin() const { return RefIcon::SpriteOf(RefIconType::Icon_Coin); }
std::string DataMgr::Sprite_Diamond() const { return RefIcon::SpriteOf(RefIconType::Icon_Diamond); }
std::string DataMgr::Sprite_Silver() const { return RefIcon::SpriteOf(RefIconType::Icon_Silver); }
std::string DataMgr::Sprite_Biz() const { return RefIcon::SpriteOf(RefIconType::Icon_BizCoin); }
std::string DataMgr::Sprite_Prestige() const { return RefIcon::SpriteOf(RefIconType::Icon_Prestige); }
std::string DataMgr::Sprite_AD() const { return RefIcon::SpriteOf(RefIconType::Icon_AD); }

// ---- identifiers ----

int32_t DataMgr::NewItemID() {
    // 0 means failure: with the default of 0 stored, the first call stores and returns 1, the next
    // 2.
    if (!mMaxItemID) {
        platform::Log::Error("DataMgr NewItemID before Init");
        return 0;
    }
    mMaxItemID->SetVal(mMaxItemID->Val() + 1);
    return mMaxItemID->Val();
}

void DataMgr::ShowTip(const std::string& text) { MessageTips::Show(text); }
