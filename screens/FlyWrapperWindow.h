#pragma once
// The flying reward: an object that swells in, glides between three stops of its lane
// (under the currency bar, between the world buttons) and shrinks away while FlyMgr has a
// reward up, and opens the offer dialog (FlyRewardWindow) for its kind when tapped. The
// window stays open all game; the object is parked off-screen (and inactive) while no
// reward is up.
//
// Positions are offsets in the plane of the interface, in world units from the screen's
// centre, +y up (UIRootTwoD::kUnitsToCanvas reference pixels each).

#include <vector>

#include <glm/vec3.hpp>

#include "framework/FlyRewardType.h"
#include "platform/Subscription.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiGeometry.h"
#include "ui/BaseArtWin.h"
#include "ui/BaseWindowWrapper.h"
#include "world/FlyRewardView.h"

class KxButton;

class FlyWrapperArtWin : public BaseArtWin {
public:
    platform::Node* mFlyObj = nullptr;       // the moving object
    KxButton* mBtnReward = nullptr;          // the object's tap target
    platform::Node* mRewardModels = nullptr; // children named after the FlyRewardType members

protected:
    void Bind(ArtBinder& b) override;
};

class FlyWrapperWindow : public BaseWindowWrapper<FlyWrapperWindow>, public FlyRewardView {
public:
    static constexpr const char* kTypeName = "FlyWrapperWindow";
    static constexpr float kStayFor = 30.0f;
    static constexpr float kArriveSecs = 2.0f;
    static constexpr float kLegSecs = 4.0f;
    static constexpr float kLegEvery = 7.0f;
    static constexpr float kLeaveSecs = 2.0f;
    static constexpr float kSmallest = 0.05f;  // its scale when it swells in and shrinks away

    FlyWrapperArtWin* mFlyWrapperArtWin = nullptr;
    int dir = 1;
    glm::vec3 hidenPos{100, 0, 0};
    int repeStop = -1;  // the lane stop it flew to last (-1 before the first)
    platform::TweenPtr moveTW;
    platform::TweenPtr repeTW;
    bool isRecycle = true;
    platform::TweenPtr coDelay;
    float startTime = 0.0f;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<platform::Node*> rewardModelList;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void LogicUpdate() override;

    // The kinds the next reward may carry right now.
    static std::vector<FlyRewardType> OfferableTypes();
    // The object's offset (plane units) and whether a reward is flying.
    glm::vec3 CurrentOffset() const;
    bool IsShowing() const { return !isRecycle; }
    // The lane it keeps to, in canvas units from the canvas's top-left corner (y down): under
    // the bar, between the world buttons; the cards in the world stay below it.
    static platform::UiRect LaneOf(glm::vec2 canvas);
    // The size of the canvas it flies on (the reference size before the first layout).
    glm::vec2 CanvasSize() const;
    void OnRewardClick();
    // A reward starts its flight (FlyMgr opened one); heard only while the window is open.
    void ShowFlyReward() override;

private:
    void ResetFly();
    void ChooseReward();
    void StartLeg();
    void Leave();
    void Hide();
    void StopMoves();
    glm::vec3 RandomPos();
    // One of the lane's three stops (left, middle, right) as an offset.
    glm::vec3 StopOf(int stop) const;
    void Place(const glm::vec3& offset);
    glm::vec3 WorldOf(const glm::vec3& offset) const;
    platform::Subscriptions mSubs;
};
