#pragma once
// The owner of one game's logic managers (LogicSingleton). While a session is open,
// XMgr::Create() hands the new manager to it, and XMgr::Instance() answers with the
// session's manager. Closing the session (its destructor, or a global reset) destroys its
// managers newest first, so a manager goes before the ones it was built on; each class then
// answers null again and its IsEnabled flag is false. A test opens one and creates only the
// managers it uses:
//
//   ManagerSession session;
//   CoinMgr::Create();
//   MissionMgr::Create();
//   ...                     // the end of the scope destroys MissionMgr, then CoinMgr
//
// Without an open session a manager belongs to its class and a global reset forgets it.
// Sessions nest: the newest open one takes new managers. Main thread only.

#include <memory>
#include <vector>

class ILogicSingleton;

class ManagerSession {
public:
    ManagerSession();
    virtual ~ManagerSession();
    ManagerSession(const ManagerSession&) = delete;
    ManagerSession& operator=(const ManagerSession&) = delete;

    // The newest open session, or null.
    static ManagerSession* Current();

    // Destroys every manager held, newest first; the session stays open.
    void DestroyAll();
    int Count() const;
    bool Holds(const ILogicSingleton* manager) const;

    // For LogicSingleton. Adopt takes `manager`; `forget(closing)` clears its class's
    // pointer just before it is deleted (closing: the session ends it, so IsEnabled goes
    // false too). Destroy deletes one held manager now; false when it is not held here.
    void Adopt(ILogicSingleton* manager, void (*forget)(bool closing));
    bool Destroy(const ILogicSingleton* manager);

private:
    struct Held {
        std::unique_ptr<ILogicSingleton> manager;
        void (*forget)(bool closing);
    };
    std::vector<Held> mHeld;
};
