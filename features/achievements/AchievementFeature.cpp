#include "features/achievements/AchievementFeature.h"

#include <fmt/format.h>

#include "economy/FactoryMgr.h"
#include "features/MainEntries.h"
#include "features/achievements/AchievementMgr.h"
#include "features/achievements/AchievementV2Window.h"
#include "platform/Log.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterAchievementComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<AchievementV2Window>("AchievementV2Window");
    reg.Register<AchievementArtWin>("AchievementArtWin");
    reg.Register<AchievementItemArtView>("AchievementItemArtView");
    RegisterListAdapter<AchievementListAdapter>("AchievementListAdapter");
    reg.Register<AchievementCompleteWindow>("AchievementCompleteWindow");
    reg.Register<AchievementCompleteArtWin>("AchievementCompleteArtWin", &AchievementCompleteArtWin::Read);
}

namespace {
// The achievement button shows while the achievements run; its red dot while a goal of the
// world on screen waits to be claimed.
class AchievementEntry : public FeatureEntry {
public:
    bool IsOn() const override { return AchievementMgr::IsEnabled && AchievementMgr::HasInstance(); }
    bool HasHint() const override {
        const bool hint = AchievementMgr::Instance()->GetCanCompleteCount(FactoryMgr::Instance().CurFacID()) > 0;
        if (hint != mShown) platform::Log::Info(fmt::format("goAchievementHint {0}", hint ? "True" : "False"));
        mShown = hint;
        return hint;
    }
    void Open() override { AchievementV2Window::OpenWindow(); }

    void Forget() { mShown = false; }

private:
    mutable bool mShown = false;  // what the main window shows, for the log
};
AchievementEntry gEntry;
}  // namespace

void InstallAchievements() {
    gEntry.Forget();  // a new game starts without the red dot
    MainEntries::Set(MainEntry::Achievement, &gEntry);
}
