#pragma once
// The on/off switches of the feature managers that are not built yet (flying rewards,
// ad trigger). GameLaunch sets
// them in OnPreInit exactly where it sets each manager's IsEnabled; the table routine and
// the logic initialisation read them. When a feature manager lands, its own IsEnabled
// replaces the switch here.

struct StartupSwitches {
    static inline bool Fly = false;
    static inline bool AdTrigger = false;

    static void Reset() { Fly = AdTrigger = false; }
};
