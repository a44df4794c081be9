#include "ui/UiScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/WindowMgr.h"

bool FunctionScriptRunner::Screenshot(const std::string& file, std::string& error) {
    if (!screenshot) {
        error = "screenshot " + file + ": this run draws nothing (use a windowed or offscreen run)";
        return false;
    }
    return screenshot(file, error);
}

namespace {

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool Number(std::string_view word, double& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

glm::vec2 UiScript::ReferenceToScreen(glm::vec2 ref) {
    const glm::vec2 reference = platform::CanvasScaler::kReferencePortrait;
    return {ref.x * platform::Screen::Width() / reference.x, ref.y * platform::Screen::Height() / reference.y};
}

platform::Node* UiScript::FindWidget(std::string_view target, std::string& error) {
    const size_t slash = target.find('/');
    const std::string winName(target.substr(0, slash));
    const std::string path(slash == std::string_view::npos ? std::string_view{} : target.substr(slash + 1));
    BaseWindow* win = WindowMgr::HasInstance() ? WindowMgr::Instance().FindWindow(winName) : nullptr;
    if (!win) {
        error = fmt::format("widget {0}: no window {1}", target, winName);
        return nullptr;
    }
    if (!win->hasOpen()) {
        error = fmt::format("widget {0}: window {1} is not open", target, winName);
        return nullptr;
    }
    platform::Node* n = win->node();
    if (!path.empty()) {
        platform::Node* found = n->Find(path);
        if (!found && path.find('/') == std::string::npos) found = n->FindInDescendants(path);
        n = found;
    }
    if (!n) {
        error = fmt::format("widget {0}: not found", target);
        return nullptr;
    }
    if (!n->ActiveInHierarchy()) {
        error = fmt::format("widget {0}: hidden", target);
        return nullptr;
    }
    return n;
}

bool UiScript::WidgetPoint(std::string_view target, glm::vec2& out, std::string& error) {
    platform::Node* widget = FindWidget(target, error);
    if (!widget) return false;
    platform::UiEventSystem* events = platform::UiEventSystem::Current();
    auto* rt = widget->GetComponent<platform::RectTransform>();
    if (!events || !rt) {
        error = fmt::format("widget {0}: not part of the laid-out interface", target);
        return false;
    }
    events->Relayout();
    const platform::UiRect rect = rt->ScreenRect();
    if (rect.Empty()) {
        error = fmt::format("widget {0}: hidden (no area on screen)", target);
        return false;
    }
    out = rect.Center();
    platform::Node* hit = events->Pick(out);
    if (!hit || !hit->IsChildOf(widget)) {
        error = fmt::format("widget {0}: covered by {1}", target, hit ? hit->Path() : std::string("nothing that takes taps"));
        return false;
    }
    return true;
}

int UiScript::FramesFor(double seconds) const {
    const double delta = mRunner.FrameDelta() > 0.0f ? mRunner.FrameDelta() : 1.0 / 60.0;
    return std::max(0, static_cast<int>(std::ceil(seconds / delta - 1e-6)));
}

bool UiScript::Tap(glm::vec2 p) {
    mRunner.PointerDown(p);
    mRunner.StepFrames(1);
    mRunner.PointerUp(p);
    mRunner.StepFrames(1);
    return true;
}

bool UiScript::Hold(glm::vec2 p, double seconds) {
    mRunner.PointerDown(p);
    mRunner.StepFrames(std::max(1, FramesFor(seconds)));
    mRunner.PointerUp(p);
    mRunner.StepFrames(1);
    return true;
}

bool UiScript::Drag(glm::vec2 from, glm::vec2 to, double seconds) {
    mRunner.PointerDown(from);
    mRunner.StepFrames(1);
    const int n = std::max(1, FramesFor(seconds));
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        mRunner.PointerMove(from + (to - from) * t);
        mRunner.StepFrames(1);
    }
    mRunner.PointerUp(to);
    mRunner.StepFrames(1);
    return true;
}

bool UiScript::RunLine(std::string_view raw, std::string& error, bool& quit) {
    quit = false;
    std::string_view line = raw;
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) return true;
    platform::Log::Info("script: " + std::string(line));
    const std::vector<std::string_view> w = Words(line);
    const std::string_view cmd = w[0];
    auto need = [&](size_t count, const char* usage) {
        if (w.size() == count) return true;
        error = fmt::format("usage: {0}", usage);
        return false;
    };
    auto num = [&](size_t i, double& out) {
        if (Number(w[i], out)) return true;
        error = fmt::format("{0}: '{1}' is not a number", cmd, w[i]);
        return false;
    };

    if (cmd == "wait") {
        double s = 0;
        if (!need(2, "wait SECONDS") || !num(1, s)) return false;
        if (s < 0) {
            error = "wait: seconds must not be negative";
            return false;
        }
        mRunner.StepFrames(FramesFor(s));
        return true;
    }
    if (cmd == "tap") {
        if (!need(2, "tap WINDOW/PATH")) return false;
        glm::vec2 p;
        if (!WidgetPoint(w[1], p, error)) return false;
        return Tap(p);
    }
    if (cmd == "tap-screen") {
        double x = 0, y = 0;
        if (!need(3, "tap-screen X Y") || !num(1, x) || !num(2, y)) return false;
        return Tap(ReferenceToScreen({static_cast<float>(x), static_cast<float>(y)}));
    }
    if (cmd == "hold") {
        double s = 0;
        if (!need(3, "hold WINDOW/PATH SECONDS") || !num(2, s)) return false;
        glm::vec2 p;
        if (!WidgetPoint(w[1], p, error)) return false;
        return Hold(p, s);
    }
    if (cmd == "drag") {
        double v[5];
        if (!need(6, "drag X1 Y1 X2 Y2 SECONDS")) return false;
        for (size_t i = 0; i < 5; ++i)
            if (!num(i + 1, v[i])) return false;
        return Drag(ReferenceToScreen({float(v[0]), float(v[1])}), ReferenceToScreen({float(v[2]), float(v[3])}), v[4]);
    }
    if (cmd == "focus") {
        if (!need(2, "focus off|on")) return false;
        if (w[1] != "on" && w[1] != "off") {
            error = "usage: focus off|on";
            return false;
        }
        mRunner.SetFocus(w[1] == "on");
        mRunner.StepFrames(1);
        return true;
    }
    if (cmd == "clock") {
        double s = 0;
        if (!need(2, "clock +SECONDS") || !num(1, s)) return false;
        mRunner.AdvanceClock(s);
        return true;
    }
    if (cmd == "screenshot") {
        if (!need(2, "screenshot FILE")) return false;
        return mRunner.Screenshot(std::string(w[1]), error);
    }
    if (cmd == "quit") {
        if (!need(1, "quit")) return false;
        quit = true;
        return true;
    }
    error = fmt::format("unknown command '{0}'", cmd);
    return false;
}

UiScriptResult UiScript::RunText(std::string_view text) {
    UiScriptResult result;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = text.find('\n', pos);
        const std::string_view line = text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
        ++lineNo;
        std::string error;
        bool quit = false;
        if (!RunLine(line, error, quit)) {
            result.ok = false;
            result.line = lineNo;
            result.error = fmt::format("script line {0}: {1}", lineNo, error);
            platform::Log::Error(result.error);
            return result;
        }
        if (quit || mRunner.QuitRequested()) {
            result.quit = true;
            return result;
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return result;
}

UiScriptResult UiScript::RunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        UiScriptResult r;
        r.ok = false;
        r.error = "script " + path + ": cannot be read";
        platform::Log::Error(r.error);
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str());
}
