// Window manager and window lifecycle: creation from templates, order of the lifecycle
// steps, groups, blocking, layers and the open / close animations on unscaled time.
#include "tests/ui/WindowFixture.h"

#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UiEvents.h"

namespace {

// Drives the window manager through registered templates and checks what it leaves behind: the
// step trace, the open list, node state and log texts. A template goes in with Reg, windows are
// then opened and closed by type or name, and run moves the clock on so that animations can end.
// The windows write to one shared trace, which a test clears when it wants to see just the steps
// that follow. Tests that loop over cases reset the interface state at the start of a pass and
// detach their windows at its end.
class WindowMgrTest : public WindowFixture {};

using Steps = std::vector<std::string>;

TEST_F(WindowMgrTest, LifecycleStepsRunInOrderAndInitCtrlOnlyOnce) {
    Reg("AWindow", Desc());
    Mgr().OpenWindow<AWindow>();
    run->Step(1);
    Mgr().CloseWindow<AWindow>();
    Mgr().OpenWindow<AWindow>();
    // InitCtrl stands once although the window opens twice, because closing keeps the instance and
    // the second opening reuses it. InitMsg runs in both openings, and ClearMsg comes first in the
    // close between them.
    EXPECT_EQ(Trace(), (Steps{"AWindow.InitCtrl", "AWindow.OnPreOpen", "AWindow.InitMsg", "AWindow.OnOpen",
                              "AWindow.ClearMsg", "AWindow.OnPreClose", "AWindow.OnClose", "AWindow.OnPreOpen",
                              "AWindow.InitMsg", "AWindow.OnOpen"}));
    AWindow* a = AWindow::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->node()->ActiveSelf());
    EXPECT_EQ(a->node()->Name(), "Win_AWindow");
}

TEST_F(WindowMgrTest, LogicUpdateReachesOnlyOpenWindows) {
    Reg("AWindow", Desc());
    Reg("BWindow", Desc());
    Mgr().OpenWindow<AWindow>();
    Mgr().GetWindow<BWindow>();
    Trace().clear();
    Mgr().LogicUpdate();
    EXPECT_EQ(Trace(), (Steps{"AWindow.LogicUpdate"}));
}

TEST_F(WindowMgrTest, OpeningAGroupMemberClosesTheOpenMembersOfThatGroupOnly) {
    Reg("AWindow", Desc(2));
    Reg("BWindow", Desc(2));
    Reg("CWindow", Desc(0));
    Reg("DWindow", Desc(0));
    Steps events;
    EventManager::AddListener<LGEventOpenWindow>(this, [&](const LGEventOpenWindow& e) { events.push_back("+" + e.mName); });
    EventManager::AddListener<LGEventCloseWindow>(this, [&](const LGEventCloseWindow& e) { events.push_back("-" + e.mName); });
    Mgr().OpenWindow<AWindow>();
    Mgr().OpenWindow<CWindow>();
    Mgr().OpenWindow<BWindow>();
    Mgr().OpenWindow<DWindow>();
    // One list takes both kinds of event, so it also proves the order: AWindow closes before
    // BWindow, its partner in group 2, opens. CWindow and DWindow share group 0 and stay open
    // together, so 0 does not act as a group.
    EXPECT_EQ(events, (Steps{"+AWindow", "+CWindow", "-AWindow", "+BWindow", "+DWindow"}));
    EXPECT_EQ(Mgr().mOpenWinNames(), (Steps{"CWindow", "BWindow", "DWindow"}));
    EXPECT_EQ(Mgr().mOpenedWinNum(), 3);
    // The lambdas hold a reference to the local vector, so they must be gone before it is.
    EventManager::RemoveAllListeners(this);
}

TEST_F(WindowMgrTest, ClosingRemovesOnlyThatNameFromTheOpeningOrder) {
    for (const char* n : {"AWindow", "BWindow", "CWindow"}) Reg(n, Desc());
    // The opening order C, A, B differs from the order of registration, so the C, B left after the
    // middle one closes must come from the order of opening.
    Mgr().OpenWindow<CWindow>();
    Mgr().OpenWindow<AWindow>();
    Mgr().OpenWindow<BWindow>();
    Mgr().CloseWindow("AWindow");
    EXPECT_EQ(Mgr().mOpenWinNames(), (Steps{"CWindow", "BWindow"}));
    EXPECT_FALSE(Mgr().IsOpen("AWindow"));
}

TEST_F(WindowMgrTest, BlockCtrlHoldsWhileAnyOpenWindowBlocks) {
    Reg("AWindow", Desc(0, false));
    Reg("BWindow", Desc(0, true));
    Mgr().OpenWindow<AWindow>();
    EXPECT_FALSE(Mgr().IsBlockCtrl());
    Mgr().OpenWindow<BWindow>();
    EXPECT_TRUE(Mgr().IsBlockCtrl());
    Mgr().CloseWindow<BWindow>();
    EXPECT_FALSE(Mgr().IsBlockCtrl());
}

TEST_F(WindowMgrTest, OpenAnimationsRunOnUnscaledTimeAndOnOpenComesAtTheirEnd) {
    struct Case {
        const char* anim;
        bool openAtOnce;
    };
    for (Case c : {Case{"None", true}, Case{"Scale", false}, Case{"Alpha", false}, Case{"ScaleAndAlpha", false},
                   Case{"Position", false}}) {
        SCOPED_TRACE(c.anim);
        ResetUiState();
        Trace().clear();
        auto desc = Desc(0, true, c.anim, "None", 0.3f);
        Reg("AWindow", desc);
        // Scaled time stands still from here, so an animation can reach its end only by counting
        // unscaled time.
        platform::Time::SetTimeScale(0.0f);
        Mgr().OpenWindow<AWindow>();
        const bool openNow = !Trace().empty() && Trace().back() == "AWindow.OnOpen";
        EXPECT_EQ(openNow, c.openAtOnce);
        // 0.2 s of the 0.3 s have passed, so an animated window must still be opening; the next
        // 0.15 s bring it to 0.35 s, past the end.
        run->RunSeconds(0.2);
        EXPECT_EQ(Trace().back() == "AWindow.OnOpen", c.openAtOnce);
        run->RunSeconds(0.15);
        EXPECT_EQ(Trace().back(), "AWindow.OnOpen");
        AWindow* a = AWindow::Instance();
        EXPECT_FLOAT_EQ(a->node()->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(a->canvasGroup()->Alpha(), 1.0f);
        platform::Time::SetTimeScale(1.0f);
        a->node()->Detach();  // a fresh window for the next case
    }
}

TEST_F(WindowMgrTest, ReopeningDuringTheCloseAnimationRestartsTheOpenAnimation) {
    Reg("AWindow", Desc(0, true, "Scale", "Scale", 0.3f));
    Mgr().OpenWindow<AWindow>();
    run->RunSeconds(0.5);
    AWindow* a = AWindow::Instance();
    Mgr().CloseWindow<AWindow>();
    run->RunSeconds(0.1);
    const float midClose = a->node()->LocalScale().x;
    EXPECT_GT(midClose, 0.0f);
    EXPECT_LT(midClose, 1.0f);
    // Cleared after the close has begun, so the count below would catch an OnClose from the
    // interrupted animation, which had about 0.2 s left to run.
    Trace().clear();
    Mgr().OpenWindow<AWindow>();
    EXPECT_FLOAT_EQ(a->node()->LocalScale().x, 0.0f);  // from its start value
    run->RunSeconds(0.5);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "AWindow.OnClose"), 0);
    EXPECT_EQ(Trace().back(), "AWindow.OnOpen");
    EXPECT_TRUE(a->node()->ActiveSelf());
    EXPECT_FLOAT_EQ(a->node()->LocalScale().x, 1.0f);
}

TEST_F(WindowMgrTest, CloseAnimationEndsWithTheWindowHidden) {
    Reg("AWindow", Desc(0, true, "None", "Alpha", 0.3f));
    Mgr().OpenWindow<AWindow>();
    Mgr().CloseWindow<AWindow>();
    AWindow* a = AWindow::Instance();
    EXPECT_TRUE(a->node()->ActiveSelf());
    run->RunSeconds(0.35);
    EXPECT_FALSE(a->node()->ActiveSelf());
    EXPECT_FLOAT_EQ(a->canvasGroup()->Alpha(), 0.0f);
}

TEST_F(WindowMgrTest, CustomAnimationIsLoggedAndOpensAtOnce) {
    Reg("AWindow", Desc(0, true, "Custom", "Custom"));
    platform::LogCapture log;
    Mgr().OpenWindow<AWindow>();
    EXPECT_EQ(Trace().back(), "AWindow.OnOpen");
    Mgr().CloseWindow<AWindow>();
    EXPECT_EQ(Trace().back(), "AWindow.OnClose");
    // One error for the open and one for the close; both still finish inside the call, with no
    // time run.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "未实现"));
}

TEST_F(WindowMgrTest, MisuseAndMissingTemplatesAreLoggedAndIgnored) {
    Reg("AWindow", Desc());
    platform::LogCapture log;
    Mgr().OpenWindow("Nope");
    Mgr().OpenWindow<AWindow>();
    Mgr().OpenWindow<AWindow>();
    Mgr().CloseWindow<BWindow>();  // never created: nothing at all
    Mgr().CloseWindow<AWindow>();
    Mgr().CloseWindow<AWindow>();
    // The whole log is compared, so the valid calls must stay silent. The failed open of Nope
    // gives two lines, and the second open and second close of AWindow give one each.
    EXPECT_EQ(log.Texts(), (Steps{"无法获得窗口Nope资源！", "open window fail window is null Nope",
                                  "open window is open AWindow", "close win while not open: AWindow"}));
    EXPECT_EQ(Mgr().mOpenedWinNum(), 0);
    EXPECT_EQ(Mgr().FindWindow("Nope"), nullptr);
}

TEST_F(WindowMgrTest, WindowsLiveUnderTheirLayerAndTheLastOpenedIsDrawnOnTop) {
    const std::pair<const char*, WindowType> layers[] = {{"Normal", WindowType::Normal}, {"Modal", WindowType::Modal},
                                                         {"Coins", WindowType::Coins}, {"Tips", WindowType::Tips},
                                                         {"System", WindowType::System}};
    for (const auto& [name, type] : layers) {
        SCOPED_TRACE(name);
        ResetUiState();
        Reg("AWindow", Desc(0, true, "None", "None", 0.3f, name));
        Reg("BWindow", Desc(0, true, "None", "None", 0.3f, name));
        Mgr().OpenWindow<AWindow>();
        Mgr().OpenWindow<BWindow>();
        Mgr().CloseWindow<AWindow>();
        // AWindow was opened before BWindow; opening it again must move it to the last sibling
        // index, which is drawn on top.
        Mgr().OpenWindow<AWindow>();
        platform::Node* canvas = UIRootTwoD::Instance()->CanvasOf(type);
        AWindow* a = AWindow::Instance();
        EXPECT_EQ(a->node()->Parent(), canvas);
        EXPECT_EQ(a->node()->SiblingIndex(), static_cast<int>(canvas->ChildCount()) - 1);
        a->node()->Detach();
        BWindow::Instance()->node()->Detach();
    }
}

TEST_F(WindowMgrTest, ThereIsOnlyOneInterfaceRoot) {
    UIRootTwoD* first = UIRootTwoD::EnsureInstance();
    platform::LogCapture log;
    platform::Node* second = app.GetScene().CreateNode("SecondRoot");
    // The component wakes as it is added: it finds a root in place, logs, and switches its own
    // node off instead of taking over Instance().
    second->AddComponent<UIRootTwoD>();
    EXPECT_EQ(UIRootTwoD::Instance(), first);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(log.Has(" UIRoot2D Already Awaked !!! "));
}

}  // namespace
