#pragma once
// Draws the installed developer tools (platform::DebugGui) with Dear ImGui over the finished
// frame. Starts ImGui the first time a drawer is installed, so runs without developer tools
// never pay for it. Takes the pointer presses that land on its buttons; every other event
// still reaches the game. The font is DejaVu Sans with the CJK fallback merged in for the
// characters the tools actually show (the atlas is rebuilt when a new one appears).

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/GlUiRenderer.h"
#include "platform/DebugGui.h"

union SDL_Event;

namespace sdl {

class SdlWindow;

class DebugGuiLayer : public platform::DebugGui {
public:
    DebugGuiLayer(SdlWindow& window, FontSetup fonts);
    ~DebugGuiLayer() override;
    DebugGuiLayer(const DebugGuiLayer&) = delete;
    DebugGuiLayer& operator=(const DebugGuiLayer&) = delete;

    // Sees every window event; true when it belongs to the tools alone (a press on one of
    // their items).
    bool ProcessEvent(const SDL_Event& event);
    // Scripted pointer events (pixels) for runs without a mouse; each is seen by the next
    // frame. Returns true when a press lands on the tools.
    enum class Pointer { Down, Move, Up };
    bool ScriptedPointer(Pointer kind, glm::vec2 pixels);
    // Points (pixels) the game keeps for itself, such as one of its windows open under the
    // menu: a press there never reaches the menu, even on one of its buttons.
    void SetGameClaims(std::function<bool(glm::vec2 pixels)> claims) { mGameClaims = std::move(claims); }
    // Whether a point (pixels) lies on an item drawn last frame.
    bool Covers(glm::vec2 pixels) const;
    // Over the frame drawn so far, into the window; nothing without a drawer.
    void Draw();
    bool Started() const { return mStarted; }
    // Whether the last frame drew anything.
    bool DrewLastFrame() const { return mDrew; }

    bool Button(const platform::DebugRect& rect, std::string_view label) override;
    void TextBox(const platform::DebugRect& rect, std::string_view text) override;
    void Label(glm::vec2 center, std::string_view text, float fontSize, const glm::vec4& color) override;

private:
    bool Start();
    void BuildFonts();
    void Note(std::string_view text);
    void Grow(const platform::DebugRect& rect);

    SdlWindow& mWindow;
    FontSetup mFonts;
    bool mStarted = false;
    bool mFailed = false;
    bool mFontsDirty = true;
    bool mDrew = false;
    std::set<unsigned> mGlyphs;  // characters beyond Latin seen so far
    std::basic_string<unsigned short> mRanges;
    float mScale = 1.0f;          // drawable pixels per ImGui unit
    float mBoundsW = 0.0f, mBoundsH = 0.0f, mNextW = 0.0f, mNextH = 0.0f;
    std::vector<platform::DebugRect> mItems, mNextItems;  // pixels, last frame's and this one's
    int mItem = 0;
    bool mScripted = false;
    bool mScriptDown = false;
    glm::vec2 mScriptPos{0.0f};
    std::function<bool(glm::vec2)> mGameClaims;
};

}  // namespace sdl
