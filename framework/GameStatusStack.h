#pragma once
// The game's status: the main status and the stack of sub statuses, with the event raised
// on every effective change. One per process; DataMgr offers it under its own names and
// every folder may read it or listen.
//
// ChangeStatus to the current sub status does nothing; otherwise the main status follows
// the sub status, the sub status is pushed (a stack past 20 entries restarts with the
// newest) and ActGameStatusChange is raised. PopStatus returns to the previous sub status
// without an event, or to Ready when the stack empties.

#include <cstddef>
#include <vector>

#include "framework/GameStatus.h"
#include "framework/KxEvent.h"

class GameStatusStack {
public:
    static GameStatusStack& Instance();

    GameMainStatus mStatus() const { return _mGameStatus; }
    GameSubStatus mSubStatus() const;
    void ChangeStatus(GameSubStatus subStatus);
    void PopStatus();
    size_t StatusDepth() const { return _mSubGameStatuses.size(); }

    KxEvent<const GameStatusData&> ActGameStatusChange;

private:
    GameMainStatus _mGameStatus = GameMainStatus::Idle;
    std::vector<GameSubStatus> _mSubGameStatuses;  // back() is the current sub status
};
