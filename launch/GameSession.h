#pragma once
// The session of the running game: it owns every logic manager the start-up creates, in the
// start-up's order (guide, automatic actions, play time, no-ads,
// rating, buffs and currencies, then the enabled features, then whatever the launcher
// creates after them, such as the factory model), and destroys them in reverse when it
// closes: when a new game opens its session, or at a global reset. XMgr::Instance() forwards
// to the manager this session holds (framework/ManagerSession.h).

#include "framework/ManagerSession.h"

class GameSession : public ManagerSession {
public:
    // Closes the game's earlier session, if any, and opens a new, empty one.
    static GameSession& Open();
    // The open game session, or null before the start-up and after a reset.
    static GameSession* Current();

    // The start-up's managers, in its order. The flying-reward window opens right after
    // FlyMgr, as the start-up does.
    void CreateManagers();
    // Turns off the features the launcher switched on (GameLaunch::OnPreInit), created or
    // not (closing the session turns off only those it holds); a global reset does it, so the
    // next game starts with only what its launcher turns on.
    static void SwitchOffFeatures();
};
