#include "launch/BaseDataMgr.h"

#include <fmt/format.h>

#include "framework/CfgKeys.h"
#include "framework/EventManager.h"
#include "framework/GameEvents.h"
#include "framework/SoundMgr.h"
#include "launch/DataMgr.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"

namespace {
constexpr size_t kMaxStatusDepth = 20;
}

template <class T>
BaseDataMgr<T>::BaseDataMgr() = default;

template <class T>
BaseDataMgr<T>::~BaseDataMgr() = default;

template <class T>
void BaseDataMgr<T>::Init(const std::string& resDir) {
    platform::HapticsOut().Init();
    mProjectShortName = resDir;
    mKeySound = std::make_unique<BoolCfgKey>("Global_Sound", true);
    mKeyMusic = std::make_unique<BoolCfgKey>("Global_Music", true);
    mKeyVibration = std::make_unique<BoolCfgKey>("Global_Vibration", true);
    mKeyLanguage = std::make_unique<StringCfgKey>("Global_Lauguage", platform::Loc().CurrentLanguage());
    // The stored language wins over the facility's start-up default.
    if (!mKeyLanguage->Val().empty()) platform::Loc().SetCurrentLanguage(mKeyLanguage->Val());
}

template <class T>
void BaseDataMgr<T>::ClearData() {
    platform::Prefs().DeleteAll();
}

template <class T>
void BaseDataMgr<T>::LogicUpdate() {}

template <class T>
GameSubStatus BaseDataMgr<T>::mSubStatus() const {
    return _mSubGameStatuses.empty() ? GameSubStatus::Idle : _mSubGameStatuses.back();
}

template <class T>
void BaseDataMgr<T>::ChangeStatus(GameSubStatus subStatus) {
    const GameSubStatus oldSub = mSubStatus();
    if (subStatus == oldSub) return;
    const GameMainStatus main = GameStatusExtension::ToGameStatus(subStatus);
    platform::Log::Info(fmt::format("DataMgr ChangeStatus {0}=>{1} {2}=>{3}", ToString(_mGameStatus), ToString(main),
                                    ToString(oldSub), ToString(subStatus)));
    const GameMainStatus old = _mGameStatus;
    _mGameStatus = main;
    _mSubGameStatuses.push_back(subStatus);
    if (_mSubGameStatuses.size() > kMaxStatusDepth) {
        _mSubGameStatuses.clear();
        _mSubGameStatuses.push_back(subStatus);
    }
    ActGameStatusChange.Invoke(GameStatusData{old, main, subStatus});
}

template <class T>
void BaseDataMgr<T>::PopStatus() {
    if (!_mSubGameStatuses.empty()) _mSubGameStatuses.pop_back();
    if (_mSubGameStatuses.empty()) {
        ChangeStatus(GameSubStatus::Ready);
    } else {
        ChangeStatus(_mSubGameStatuses.back());
    }
}

template <class T>
bool BaseDataMgr<T>::mSound() const {
    return mKeySound && mKeySound->Val();
}

template <class T>
bool BaseDataMgr<T>::mMusic() const {
    return mKeyMusic && mKeyMusic->Val();
}

template <class T>
bool BaseDataMgr<T>::mVibration() const {
    return mKeyVibration && mKeyVibration->Val();
}

namespace {
void Toggle(BoolCfgKey* key) {
    if (!key) {
        platform::Log::Error("DataMgr setting toggled before Init");
        return;
    }
    key->SetVal(!key->Val());
    EventManager::Broadcast(LGEventSettingChange(key->Key()));
}
}  // namespace

template <class T>
void BaseDataMgr<T>::ToggleSound() {
    Toggle(mKeySound.get());
}

template <class T>
void BaseDataMgr<T>::ToggleMusic() {
    Toggle(mKeyMusic.get());
}

template <class T>
void BaseDataMgr<T>::ToggleVibration() {
    Toggle(mKeyVibration.get());
}

template <class T>
std::string BaseDataMgr<T>::mLaungue() const {
    return mKeyLanguage ? mKeyLanguage->Val() : platform::Loc().CurrentLanguage();
}

template <class T>
void BaseDataMgr<T>::SetmLaungue(const std::string& language) {
    if (!mKeyLanguage) {
        platform::Log::Error("DataMgr language set before Init");
        return;
    }
    // An unknown language is refused by the facility; storing it would leave the setting
    // and the texts disagreeing.
    if (!platform::Loc().SetCurrentLanguage(language)) return;
    mKeyLanguage->SetVal(platform::Loc().CurrentLanguage());
    EventManager::Broadcast(LGEventSettingChange(mKeyLanguage->Key()));
}

template <class T>
void BaseDataMgr<T>::PlaySound(const std::string& name) {
    if (!mSound()) return;
    SoundMgr::Instance()->PlaySound(ProjectResPath(name));
}

template <class T>
void BaseDataMgr<T>::PlayMusic(const std::string& name) {
    if (!mMusic()) return;
    SoundMgr::Instance()->PlayMusic(ProjectResPath(name));
}

template <class T>
void BaseDataMgr<T>::PlayVibrate(platform::HapticPreset presetType) {
    if (!mVibration()) return;
    platform::HapticsOut().Play(presetType);
}

template <class T>
void BaseDataMgr<T>::LightImpact() {
    PlayVibrate(platform::HapticPreset::LightImpact);
}

template <class T>
void BaseDataMgr<T>::MediumImpact() {
    PlayVibrate(platform::HapticPreset::MediumImpact);
}

template <class T>
void BaseDataMgr<T>::HeavyImpact() {
    PlayVibrate(platform::HapticPreset::HeavyImpact);
}

template class BaseDataMgr<DataMgr>;
