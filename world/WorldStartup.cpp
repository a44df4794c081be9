/*
 * Ties the factory view to the component registry, the economy's seams and the launcher's node.
 * Registration pairs type names with field readers, start-up installs two adapters and initialises
 * the view manager, and the tick forwards to it. The adapters and the tick test IsEnabled before
 * using a manager, so they do nothing while it is off.
 */
#include "world/WorldStartup.h"

#include "economy/EconomySeams.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Scene.h"
#include "world/CameraMgr.h"
#include "world/Factory.h"
#include "world/FactoryBattle.h"
#include "world/FloatUp.h"
#include "world/Floor.h"
#include "world/GameViewMgr.h"
#include "world/Product.h"
#include "world/UserDrag.h"

namespace {
// The economy resets the camera when the world changes or the factory levels up.
class CameraResetOfCameraMgr : public CameraReset {
public:
    void ResetPos() override {
        if (CameraMgr::IsEnabled()) CameraMgr::Instance()->ResetPos();
    }
};
// File-scope, so the address given to Install outlives StartFactoryView.
CameraResetOfCameraMgr gCameraReset;

// Collect shows on the current factory view.
class CollectViewOfGameViewMgr : public CollectView {
public:
    void OnCollect() override {
        if (GameViewMgr::IsEnabled()) GameViewMgr::Instance()->OnCollectForView();
    }
};
CollectViewOfGameViewMgr gCollectView;
}  // namespace

void RegisterWorldComponents() {
    auto& reg = platform::ComponentRegistry::Instance();
    reg.Register<Factory>("Factory", [](Factory& c, platform::FieldReader& r) { c.Read(r); });
    reg.Register<Floor>("Floor", [](Floor& c, platform::FieldReader& r) { c.Read(r); });
    // Only the name term is read here; flight state arrives later through SetData.
    reg.Register<Product>("Product", [](Product& c, platform::FieldReader& r) {
        c.mNameTerm = r.ReadString("mNameTerm", c.mNameTerm);
    });
    reg.Register<UserDrag>("UserDrag", [](UserDrag& c, platform::FieldReader& r) {
        c.mCheckDis = r.ReadFloat("mCheckDis", c.mCheckDis);
    });
    reg.Register<FloatUp>("FloatUp", [](FloatUp& c, platform::FieldReader& r) { c.Read(r); });
}

void StartFactoryView(platform::Node& launcherNode) {
    GameViewMgr* mgr = launcherNode.GetComponent<GameViewMgr>();
    if (!mgr) mgr = launcherNode.AddComponent<GameViewMgr>();
    platform::Scene* scene = launcherNode.GetScene();
    // Looks through the scene first: with two UserDrag components one tap would be handled twice,
    // selecting a floor and then deselecting it.
    if (scene && !scene->FindComponent<UserDrag>(true)) scene->CreateNode("UserDrag")->AddComponent<UserDrag>();
    Seam<CameraReset>::Install(&gCameraReset);
    Seam<CollectView>::Install(&gCollectView);
    // Runs last, so both seams are installed before Init begins.
    mgr->Init();
}

void TickFactoryView() {
    if (GameViewMgr::IsEnabled()) GameViewMgr::Instance()->LogicUpdate();
}
