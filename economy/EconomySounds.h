#pragma once
// The economy's moments that sound: an unlock (floor or world), an upgrade (floor level,
// world level, reset of a floor) and coins flying to the bar. Installed once after
// GameSounds::Init; the subscriptions end with the sounds on a reset.
void InstallEconomySounds();
