/*
 * Connects the missions to the main screen and to the component registry by type name. The entry
 * adds no state of its own and asks MissionMgr on each call; it lives at namespace level because
 * InstallMissions hands out its address.
 */
#include "features/missions/MissionFeature.h"

#include "features/MainEntries.h"
#include "features/missions/MissionMgr.h"
#include "features/missions/MissionV2Window.h"
#include "platform/assets/ComponentRegistry.h"

namespace {
class MissionEntry : public FeatureEntry {
public:
    bool IsOn() const override { return MissionMgr::IsEnabled && MissionMgr::HasInstance(); }
    // IsOn() is tested first, so Instance() is reached only when a manager exists.
    bool HasHint() const override { return IsOn() && MissionMgr::Instance()->CompleteCount > 0; }
    void Open() override { MissionV2Window::OpenWindow(); }
};
MissionEntry gEntry;
}  // namespace

void RegisterMissionComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<MissionV2Window>("MissionV2Window");
    reg.Register<MissionArtWin>("MissionArtWin");
    reg.Register<MissionItemArtView>("MissionItemArtView");
    RegisterListAdapter<MissionListAdapter>("MissionListAdapter");
}

void InstallMissions() { MainEntries::Set(MainEntry::Mission, &gEntry); }
