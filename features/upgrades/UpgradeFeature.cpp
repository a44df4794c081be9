/*
 * Connects the upgrades to the UI by registering their window, row and list types and by giving
 * the main window a Labs entry that opens the upgrade window.
 */
#include "features/upgrades/UpgradeFeature.h"

#include "features/MainEntries.h"
#include "features/upgrades/UpgradeMgr.h"
#include "features/upgrades/UpgradeV2Window.h"
#include "platform/assets/ComponentRegistry.h"

void RegisterUpgradeComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<UpgradeV2Window>("UpgradeV2Window");
    reg.Register<UpgradeArtWin>("UpgradeArtWin");
    reg.Register<UpgradeItemArtView>("UpgradeItemArtView");
    RegisterListAdapter<UpgradeListAdapter>("UpgradeListAdapter");
}

namespace {
// The Labs button shows while the upgrades run and opens their window.
class LabsEntry : public FeatureEntry {
public:
    bool IsOn() const override { return UpgradeMgr::IsEnabled && UpgradeMgr::HasInstance(); }
    void Open() override { UpgradeV2Window::OpenWindow(); }
};
// Lives as long as the program, since MainEntries is handed its address.
LabsEntry gLabs;
}  // namespace

void InstallUpgrades() { MainEntries::Set(MainEntry::Labs, &gLabs); }
