#pragma once
// The developer menu. Start-up code registers named actions (cheats, test switches) with it
// unconditionally; in debug mode (--debug) the menu shows them as a grid of buttons under a
// status box (frame rate every 0.5 s, the permanent lines, the frame-rate governor), runs
// the keyboard shortcuts of the entries, and can label every mesh with its triangle count.
// F1 hides and shows it. Outside debug mode (the shipped configuration) the per-frame step
// and the drawing do nothing and IsShowTriangleNum() is false; registration still happens,
// so callers never test the mode first.
//
// The menu draws through platform::DebugGui (the desktop backend's Dear ImGui layer); it
// installs its drawer when it starts in debug mode and removes it when it goes away.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/KxSingletonComponent.h"
#include "platform/DebugGui.h"

class DebugMgr : public KxSingletonComponent<DebugMgr> {
public:
    static constexpr const char* kTypeName = "DebugMgr";

    struct Menu {
        std::string name;
        std::string key;  // keyboard shortcut ("T"), "none" without one
        std::function<void()> action;
    };
    struct TriangleLabel {
        std::string text;
        float fontSize = 0.0f;
        glm::vec4 color{1.0f};
        glm::vec3 position{0.0f};  // world position of the labelled object
    };

    // ---- Registry (any time, any mode) ------------------------------------------------------
    static bool IsDebug() { return sIsDebug; }
    static void SetDebug(bool on);
    // Debug mode with the triangle overlay switched on.
    static bool IsShowTriangleNum();

    static void AddDebugMenu(const std::string& menuName, std::function<void()> action);
    static void AddDebugMenu(const std::string& menuName, const std::string& keyCode, std::function<void()> action);
    // Text providers shown on the status box's first line.
    static void DebugForever(std::function<std::string()> func, bool insertFirst);

    static const std::vector<Menu>& Menus() { return sMenus; }
    static const std::vector<std::function<std::string()>>& ForeverLines() { return sForever; }
    // Runs the entry of that name; false when there is none.
    static bool Run(const std::string& menuName);
    // Tests: forget every entry and switch debug mode off.
    static void Reset();

    // ---- Look (designer settings) -------------------------------------------------------------
    float frameUpdateInterval = 0.5f;  // seconds between frame-rate read-outs
    float mBaseFontSize = 30.0f;
    glm::vec4 mDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    int mBigThan = 2000;  // triangles from which a label turns mBigThanColor
    glm::vec4 mBigThanColor{1.0f, 0.0f, 0.0f, 1.0f};
    float initPosX = 40.0f;  // button grid, screen pixels
    float initPosY = 0.0f;
    float width = 200.0f;
    float height = 70.0f;

    // ---- Drawing (debug mode) -------------------------------------------------------------------
    // The whole menu for this frame: labels, the status box in grid row 0, then the buttons.
    void OnGUI(platform::DebugGui& gui);
    // Button (xIndex, yIndex) of the grid; runs btnCallFun when pressed.
    void AddButton(platform::DebugGui& gui, const std::function<void()>& btnCallFun, const std::string& btnName,
                   int xIndex, int yIndex);
    platform::DebugRect ButtonRect(int xIndex, int yIndex) const;
    // Grid columns that fit the screen (at least one).
    int Columns() const;
    std::string StatusText() const;

    // ---- Triangle overlay -----------------------------------------------------------------------
    // One label per object, made on the first call and updated on every later one.
    void SetTriangleLabel(const platform::Node& trans, int triangleCount, int vertexCount);
    void ClearTriangleLabels();
    // Counts every visible mesh of the scene now (the per-frame step does it once a second).
    void ShowTriangles();
    const std::map<const platform::Node*, TriangleLabel>& Labels() const { return mLabels; }

    // ---- State --------------------------------------------------------------------------------
    float Fps() const { return fps; }
    bool IsOpen() const { return isOpen; }
    void SetOpen(bool open) { isOpen = open; }
    bool IsHidden() const { return mIsHiden; }
    bool ShowTriangleNum() const { return _IsShowTriangleNum; }
    void SetShowTriangleNum(bool on);
    bool ShowVertex() const { return _IsShowVertex; }
    void SetShowVertex(bool on) { _IsShowVertex = on; }

    ~DebugMgr() override;

protected:
    void InitSingleton() override;
    void Update() override;

private:
    void InstallDrawer();
    void CountFrame();
    void RunShortcuts();
    void DrawLabels(platform::DebugGui& gui) const;

    double lastFrameTime = 0.0;
    int frames = 0;
    float fps = 0.0f;
    bool mIsHiden = false;  // F1: nothing drawn
    bool isOpen = true;     // the button grid, or only the status box and its toggle
    bool _IsShowTriangleNum = false;
    bool _IsShowVertex = false;
    std::map<const platform::Node*, TriangleLabel> mLabels;
    double mLastTriangleTime = -1.0;
    bool mAnnounceTriangles = false;
    bool mDrawerInstalled = false;

    static inline bool sIsDebug = false;
    static inline std::vector<Menu> sMenus;
    static inline std::vector<std::function<std::string()>> sForever;
};
