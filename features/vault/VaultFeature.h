#pragma once
// The vault's part of the start-up: InstallVault() (from InstallFeatures) installs the
// readers' seams, the offline earnings' (economy/OfflineBonuses.h) and the flying gifts'
// (screens/GiftBonuses.h). They answer through VaultMgr only while it runs and the bonus
// is unlocked; without the vault (the game as shipped) every answer is neutral.

void InstallVault();
