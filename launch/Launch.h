#pragma once
// The launcher: the one scene component present when the game scene starts. It runs the
// start-up (feature switches, templates, loading window, tables, managers in a fixed order,
// the first status change), ticks every logic manager each frame in a fixed order, and
// reacts to focus loss and quit (offline bookkeeping and a store flush).
//
// Launch<T> is the generic part; T is the concrete launcher (GameLaunch), which fills the
// hooks. Member definitions live in Launch.cpp, instantiated there for GameLaunch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/KxSingletonComponent.h"
#include "platform/Routine.h"

class StringCfgKey;

template <class T>
class Launch : public KxSingletonComponent<T> {
public:
    Launch();
    ~Launch() override;

    std::string mProjectShortName = "Stackworks";  // project resource folder under assets/
    std::vector<std::string> mUIPrefabs;            // extra window templates (resource paths)
    bool inited = false;                            // nothing is ticked before this is set
    std::unique_ptr<StringCfgKey> mGameVersion;     // "Game_Version"
    bool mIsUpdateDataMgr = true;
    bool mIsUpdateOtherMgr = true;
    bool mIsUpdateCameraMgr = true;
    bool mIsUpdateGameLogic = true;
    bool mIsUpdateFactoryDataMgr = true;
    bool mIsUpdateFactoryViewMgr = true;

    std::string ProjectResPath(const std::string& path) const { return mProjectShortName + "/" + path; }
    // Broadcasts LGEventGameSave; DataMgr answers by flushing the store.
    void SaveData();

    // The version string this build reports (the version check compares it with the stored one).
    std::string mAppVersion = "0.1.0";

    // Tests: receives the name of each per-frame step as it runs ("Simulation", "DataMgr", ...).
    std::function<void(const char*)> mTickProbe;

    // Platform callbacks.
    void InitSingleton() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

protected:
    // Hooks for the concrete launcher; all empty here.
    virtual void OnVersionInit(const std::string& ver);
    virtual void OnVersionUpgrade(const std::string& oldVer, const std::string& newVer);
    virtual void OnPreInit();
    virtual void OnProcessRefDatas(std::vector<platform::Routine>& co_list);
    virtual void OnInitLogic();
    virtual void OnLogicUpdate();

private:
    platform::Routine ClientRoutine();
    platform::Routine TableRoutine();
    void InitLogic();
    void VersionCheck();
    void RegisterDebugCommands();

protected:
    void Probe(const char* step);
};
