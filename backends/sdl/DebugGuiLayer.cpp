/*
 * Runs an immediate-mode ImGui frame for the installed drawer, which calls back into Button,
 * TextBox and Label while Draw is under way. Callers speak in drawable pixels and ImGui in window
 * points, so coordinates are divided by mScale on the way in. Input arrives between frames and is
 * tested against the item rectangles of the last completed frame, which Draw swaps in once the
 * drawer is done. New characters only mark the font atlas dirty; it is rebuilt before the next
 * frame begins.
 */
#include "backends/sdl/DebugGuiLayer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "backends/sdl/SdlWindow.h"
#include "platform/Log.h"

namespace sdl {
namespace {

constexpr float kFontSize = 18.0f;  // ImGui units (window points)

ImU32 ToColor(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

}  // namespace

DebugGuiLayer::DebugGuiLayer(SdlWindow& window, FontSetup fonts) : mWindow(window), mFonts(std::move(fonts)) {}

// Without a successful start there is no context left to destroy. The renderer shutdown frees GL
// objects, so the window's GL context must still exist here, and both backends go before the ImGui
// context they use.
DebugGuiLayer::~DebugGuiLayer() {
    if (!mStarted) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugGuiLayer::Start() {
    if (mStarted) return true;
    // A failed start is remembered, so Draw does not retry and log on every frame. A missing
    // window handle is not remembered and may succeed later.
    if (mFailed || !mWindow.Handle()) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 6.0f;
    style.WindowPadding = ImVec2(0, 0);
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_Button] = ImVec4(0.10f, 0.14f, 0.22f, 0.86f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.20f, 0.42f, 0.75f, 0.92f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.95f, 0.60f, 0.15f, 1.0f);
    if (!ImGui_ImplSDL2_InitForOpenGL(mWindow.Handle(), mWindow.GlContext()) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        platform::Log::Error("The debug menu could not start Dear ImGui; it stays hidden");
        ImGui::DestroyContext();
        mFailed = true;
        return false;
    }
    mStarted = true;
    platform::Log::Info("Debug menu on (F1 hides it)");
    return true;
}

// Must run outside an ImGui frame, since ImGui locks the atlas between NewFrame and Render.
void DebugGuiLayer::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    const float px = kFontSize * mScale;
    static const ImWchar kLatin[] = {0x0020, 0x017F, 0};
    ImFontConfig main;
    main.OversampleH = 2;
    // An empty path or a failed load falls back to ImGui's built-in font, so there is a base font
    // for the merge below.
    if (mFonts.font.empty() || !io.Fonts->AddFontFromFileTTF(mFonts.font.c_str(), px, &main, kLatin))
        io.Fonts->AddFontDefault();
    mRanges.clear();
    // ImGui takes ranges as first and last pairs, so a single character such as U+8BBE is entered
    // twice. mRanges is a member because ImGui keeps the pointer until the atlas is built.
    for (unsigned c : mGlyphs) {
        mRanges.push_back(static_cast<unsigned short>(c));
        mRanges.push_back(static_cast<unsigned short>(c));
    }
    if (!mRanges.empty() && !mFonts.fallbackFont.empty()) {
        // The zero ends the range list; without it ImGui would read past the data.
        mRanges.push_back(0);
        ImFontConfig merge;
        merge.MergeMode = true;
        io.Fonts->AddFontFromFileTTF(mFonts.fallbackFont.c_str(), px, &merge,
                                     reinterpret_cast<const ImWchar*>(mRanges.data()));
    }
    // Glyphs are rasterised at pixel size and scaled back to points: at scale 2 the font is built
    // at 36 and shown at 18, which keeps it sharp on dense displays.
    io.FontGlobalScale = 1.0f / mScale;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    mFontsDirty = false;
}

void DebugGuiLayer::Note(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        if (n <= 0) break;
        p += n;
        // Characters up to U+017F are in the main font's range already, and those above U+FFFF do
        // not fit the 16-bit ranges. A character seen before leaves the atlas alone.
        if (c > 0x17F && c <= 0xFFFF && mGlyphs.insert(c).second) mFontsDirty = true;
    }
}

// Records the rectangle in pixels for Covers and its far edges in points for the next window size:
// x 100 and width 300 at scale 2 extend the window to 200.
void DebugGuiLayer::Grow(const platform::DebugRect& rect) {
    mNextItems.push_back(rect);
    mNextW = std::max(mNextW, (rect.x + rect.width) / mScale);
    mNextH = std::max(mNextH, (rect.y + rect.height) / mScale);
}

bool DebugGuiLayer::Covers(glm::vec2 p) const {
    // After a frame that drew nothing mItems may still hold older rectangles, so they are not
    // consulted.
    if (!mDrew) return false;
    for (const platform::DebugRect& r : mItems)
        if (p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height) return true;
    return false;
}

bool DebugGuiLayer::ScriptedPointer(Pointer kind, glm::vec2 pixels) {
    if (!mStarted) return false;
    // Stays set from the first scripted event on, so Draw overrides the real mouse for the rest of
    // the run.
    mScripted = true;
    mScriptPos = pixels;
    // A claimed press leaves mScriptDown unset, so ImGui sees the pointer move there but no click.
    if (kind == Pointer::Down && mGameClaims && mGameClaims(pixels)) return false;
    if (kind == Pointer::Down) mScriptDown = true;
    if (kind == Pointer::Up) mScriptDown = false;
    return kind == Pointer::Down && Covers(pixels);
}

bool DebugGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (!mStarted) return false;
    if (event.type != SDL_MOUSEBUTTONDOWN) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        return false;  // releases and moves always reach the game
    }
    const float sx = static_cast<float>(event.button.x), sy = static_cast<float>(event.button.y);
    // SDL reports window points, while the claims and item rectangles are in pixels.
    const glm::vec2 p{sx * mScale, sy * mScale};
    if (mGameClaims && mGameClaims(p)) return false;  // the menu never sees this press
    ImGui_ImplSDL2_ProcessEvent(&event);
    return Covers(p);
}

void DebugGuiLayer::Draw() {
    // Cleared before the early returns, so removing the drawer also stops Covers from taking
    // presses.
    mDrew = false;
    const platform::DebugGuiDrawer& drawer = platform::GetDebugGuiDrawer();
    if (!drawer || !Start()) return;
    int w = 0, h = 0, ww = 0, wh = 0;
    mWindow.DrawableSize(w, h);
    SDL_GetWindowSize(mWindow.Handle(), &ww, &wh);
    if (w <= 0 || h <= 0 || ww <= 0) return;
    // Drawable width over window width: 1500 pixels across 750 points gives 2. A change, such as
    // moving to another display, needs glyphs of a new size.
    const float scale = static_cast<float>(w) / static_cast<float>(ww);
    if (scale != mScale) {
        mScale = scale;
        mFontsDirty = true;
    }
    if (mFontsDirty) BuildFonts();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (mScripted) {  // a script drives the pointer: what SDL's mouse says does not count
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(mScriptPos.x / mScale, mScriptPos.y / mScale);
        io.MouseDown[0] = mScriptDown;
    }
    ImGui::NewFrame();
    // One borderless window over what was drawn last frame: presses there are the menu's.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Uses the extent gathered last frame, as this frame's items are not known yet; with none
    // gathered the window fills the display. Items beyond the old extent are clipped until the
    // next frame.
    ImGui::SetNextWindowSize(mBoundsW > 0.0f ? ImVec2(mBoundsW, mBoundsH) : display);
    ImGui::Begin("##debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse);
    mItem = 0;
    mNextW = mNextH = 0.0f;
    mNextItems.clear();
    drawer(*this);
    ImGui::End();
    mBoundsW = mNextW;
    mBoundsH = mNextH;
    // Swapped only after the drawer has finished, so Covers sees a full set of items; the old set
    // is cleared at the next Draw.
    mItems.swap(mNextItems);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    mDrew = data && data->TotalVtxCount > 0;
    // Targets the window itself, whatever framebuffer was bound before, with the viewport in
    // pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

bool DebugGuiLayer::Button(const platform::DebugRect& rect, std::string_view label) {
    if (!mStarted) return false;
    Note(label);
    const ImVec2 pos(rect.x / mScale, rect.y / mScale), size(rect.width / mScale, rect.height / mScale);
    Grow(rect);
    ImGui::SetCursorScreenPos(pos);
    // The running index keeps buttons with equal labels apart. It restarts each frame, so a button
    // keeps its identity only while the items before it stay the same in number.
    ImGui::PushID(mItem++);
    const std::string text(label);
    // Drawn 4 points smaller each way to leave a gap between neighbours; Covers still counts the
    // full rectangle.
    const bool pressed = ImGui::Button(text.c_str(), ImVec2(size.x - 4.0f, size.y - 4.0f));
    ImGui::PopID();
    return pressed;
}

void DebugGuiLayer::TextBox(const platform::DebugRect& rect, std::string_view text) {
    if (!mStarted) return;
    Note(text);
    const ImVec2 a(rect.x / mScale, rect.y / mScale);
    const ImVec2 b(a.x + rect.width / mScale - 4.0f, a.y + rect.height / mScale - 4.0f);
    Grow(rect);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled(a, b, IM_COL32(12, 16, 26, 215), 6.0f);
    const float size = ImGui::GetFontSize() * 0.8f;
    const ImVec4 clip(a.x, a.y, b.x, b.y);
    // Wraps with 6 points of margin on both sides and cuts off what overflows the box. A 400-pixel
    // rectangle at scale 2 gives a box 196 wide and lines of up to 184.
    list->AddText(ImGui::GetFont(), size, ImVec2(a.x + 6.0f, a.y + 4.0f), IM_COL32(235, 240, 255, 255), text.data(),
                  text.data() + text.size(), b.x - a.x - 12.0f, &clip);
}

// Does not call Grow, so a label neither takes presses nor enlarges the menu window.
void DebugGuiLayer::Label(glm::vec2 center, std::string_view text, float fontSize, const glm::vec4& color) {
    if (!mStarted) return;
    Note(text);
    ImFont* font = ImGui::GetFont();
    const float size = fontSize / mScale;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    // Half the measured size is taken off to centre the text: centre x 400 at scale 2 is 200, and
    // a text 60 wide starts at 170.
    const ImVec2 pos(center.x / mScale - extent.x * 0.5f, center.y / mScale - extent.y * 0.5f);
    ImDrawList* list = ImGui::GetBackgroundDrawList();  // under the menu, over the game
    // A dark copy underneath keeps white labels readable on light walls.
    list->AddText(font, size, ImVec2(pos.x + 1.5f, pos.y + 1.5f), IM_COL32(0, 0, 0, 200), text.data(),
                  text.data() + text.size());
    list->AddText(font, size, pos, ToColor(color), text.data(), text.data() + text.size());
}

}  // namespace sdl
