/*
 * Turns clip JSON into shared constant clips and plays them back onto nodes. ReadClips takes a
 * component field, parses inline clips with ClipParser and gets the clips of resource files from
 * LoadLibrary, which parses again only when the loaded JSON object changes. On playback, Sample
 * resolves the curve paths into the caller's ClipBinding, then evaluates the curves and writes
 * local transforms and material floats, while FireEventsBetween splits a time span into loop
 * cycles for FireEvents. Both rely on ascending key and event times, which the parser ensures by
 * sorting. Playback state stays with the caller, so several components can share a clip.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/App.h"
#include "platform/Log.h"
#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

using nlohmann::json;

namespace {

// Needs at least one key, since front() and back() are read unchecked; ParseCurve rejects curves
// without any. Between keys it blends by the fraction passed: keys 0 at 0 s and 1 at 1.8 s give
// 0.5 at 0.9 s.
glm::vec4 Evaluate(const AnimationCurve& c, float t) {
    const auto& ts = c.times;
    if (t <= ts.front()) return c.values.front();
    if (t >= ts.back()) return c.values.back();
    // First key strictly later than t. The two range checks above keep i between 1 and size - 1,
    // so i - 1 is valid too. Where several keys share a time, the last of them is the one blended
    // from.
    size_t i = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), t) - ts.begin());
    float t0 = ts[i - 1], t1 = ts[i];
    float a = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0f;
    const glm::vec4& v0 = c.values[i - 1];
    const glm::vec4& v1 = c.values[i];
    if (c.property == CurveProperty::Rotation) {
        // The quat constructor takes w first while the curve stores x, y, z, w, hence the
        // reordering here and in Sample. slerp takes the shorter way round between the two keys.
        glm::quat q = glm::slerp(glm::quat(v0.w, v0.x, v0.y, v0.z), glm::quat(v1.w, v1.x, v1.y, v1.z), a);
        return {q.x, q.y, q.z, q.w};
    }
    return v0 + (v1 - v0) * a;
}

// Parses clip JSON; every message starts with `where` ("file: /json/path").
class ClipParser {
public:
    explicit ClipParser(std::string where) : mWhere(std::move(where)) {}

    // Returns null only when the value is no object or has no string name. Other mistakes are
    // logged and the faulty curve, event or setting is left out, so the rest of the clip still
    // loads.
    std::shared_ptr<const AnimationClip> Parse(const json& j) {
        if (!j.is_object()) return Fail("", "expected a clip object");
        auto clip = std::make_shared<AnimationClip>();
        if (auto n = j.find("name"); n != j.end() && n->is_string()) clip->name = n->get<std::string>();
        else return Fail("/name", "a clip needs a name");
        if (auto w = j.find("wrap"); w != j.end()) {
            if (*w == "loop") clip->wrap = WrapMode::Loop;
            else if (*w == "once") clip->wrap = WrapMode::Once;
            else Error("/wrap", "expected \"once\" or \"loop\"");
        }
        float last = 0.0f;
        if (auto cs = j.find("curves"); cs != j.end()) {
            if (!cs->is_array()) Error("/curves", "expected a list of curves");
            else
                for (size_t i = 0; i < cs->size(); ++i) {
                    AnimationCurve curve;
                    if (ParseCurve((*cs)[i], fmt::format("/curves/{}", i), curve)) {
                        last = std::max(last, curve.times.back());
                        clip->curves.push_back(std::move(curve));
                    }
                }
        }
        if (auto es = j.find("events"); es != j.end()) {
            if (!es->is_array()) Error("/events", "expected a list of events");
            else
                for (size_t i = 0; i < es->size(); ++i) {
                    const json& e = (*es)[i];
                    auto t = e.is_object() ? e.find("time") : e.end();
                    auto f = e.is_object() ? e.find("function") : e.end();
                    if (!e.is_object() || t == e.end() || !t->is_number() || f == e.end() || !f->is_string()) {
                        Error(fmt::format("/events/{}", i), "expected { \"time\": seconds, \"function\": name }");
                        continue;
                    }
                    clip->events.push_back({t->get<float>(), f->get<std::string>()});
                    last = std::max(last, t->get<float>());
                }
            // FireEvents stops at the first event past its range, so the order matters. The stable
            // sort keeps events with equal times in file order.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        // Default length is the latest key or event time, or 0 when there are none. An explicit
        // "length" replaces it even when shorter; Sample and FireEventsBetween then ignore what
        // lies beyond it.
        clip->length = last;
        if (auto l = j.find("length"); l != j.end()) {
            if (l->is_number() && l->get<float>() >= 0.0f) clip->length = l->get<float>();
            else Error("/length", "expected a length in seconds");
        }
        return clip;
    }

private:
    bool ParseCurve(const json& c, const std::string& at, AnimationCurve& out) {
        if (!c.is_object()) return Error(at, "expected a curve object");
        if (auto p = c.find("path"); p != c.end()) {
            if (!p->is_string()) return Error(at + "/path", "expected a node path");
            out.path = p->get<std::string>();
        }
        auto prop = c.find("property");
        if (prop == c.end() || !prop->is_string()) return Error(at + "/property", "a curve needs a property");
        const std::string name = prop->get<std::string>();
        size_t width = 3;
        if (name == "position") out.property = CurveProperty::Position;
        else if (name == "scale") out.property = CurveProperty::Scale;
        else if (name == "rotation") out.property = CurveProperty::Rotation;
        else if (name.rfind("material.", 0) == 0 && name.size() > 9) {
            out.property = CurveProperty::MaterialFloat;
            out.material = name.substr(9);
            width = 1;
        } else {
            return Error(at + "/property",
                         fmt::format("unknown property '{}' (position, rotation, scale or material.NAME)", name));
        }
        auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty())
            return Error(at + "/keys", "a curve needs a list of [time, value] keys");
        std::vector<std::pair<float, glm::vec4>> parsed;
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string kat = fmt::format("{}/keys/{}", at, i);
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                Error(kat, "expected [time, value]");
                continue;
            }
            glm::vec4 v{0.0f};
            if (!Value(k[1], out.property, width, v)) {
                Error(kat + "/1", out.property == CurveProperty::MaterialFloat ? "expected a number"
                                  : out.property == CurveProperty::Rotation
                                      ? "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]"
                                      : "expected [x, y, z]");
                continue;
            }
            parsed.emplace_back(k[0].get<float>(), v);
        }
        // Each bad key was logged and skipped above. With none left the curve is dropped, because
        // Evaluate needs at least one.
        if (parsed.empty()) return false;
        // The binary search in Evaluate needs ascending times. Keys with equal times are accepted
        // and keep their file order, which allows a sudden jump in value.
        if (!std::is_sorted(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) { return a.first < b.first; })) {
            Log::Warning(fmt::format("{}{}/keys: keys are not in time order; sorted", mWhere, at));
            std::stable_sort(parsed.begin(), parsed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        for (auto& [t, v] : parsed) {
            out.times.push_back(t);
            out.values.push_back(v);
        }
        return true;
    }

    // Reads one key value into `out`, laid out as AnimationCurve::values expects. Width 1 is a
    // plain number stored in x; otherwise three numbers are needed, and a rotation may also have
    // four. False means the shape or a number is wrong, and the caller logs it.
    static bool Value(const json& v, CurveProperty prop, size_t width, glm::vec4& out) {
        if (width == 1) {
            if (!v.is_number()) return false;
            out.x = v.get<float>();
            return true;
        }
        if (!v.is_array() || !(v.size() == 3 || (prop == CurveProperty::Rotation && v.size() == 4))) return false;
        float f[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            f[i] = v[i].get<float>();
        }
        if (prop != CurveProperty::Rotation) {
            out = {f[0], f[1], f[2], 0.0f};
            return true;
        }
        glm::quat q = v.size() == 3 ? EulerRotation({f[0], f[1], f[2]}) : glm::quat(f[3], f[0], f[1], f[2]);
        // A quaternion of almost zero length has no direction to normalise, so it is refused.
        // Others are scaled to unit length: [0, 0, 0, 2] becomes [0, 0, 0, 1].
        if (glm::length(q) < 1e-6f) return false;
        q = glm::normalize(q);
        out = {q.x, q.y, q.z, q.w};
        return true;
    }

    // The result is false so that a parse step can log and give up in a single return; Fail does
    // the same with a null clip.
    bool Error(const std::string& at, std::string_view message) {
        Log::Error(fmt::format("{}{}: {}", mWhere, at, message));
        return false;
    }
    std::shared_ptr<const AnimationClip> Fail(const std::string& at, std::string_view message) {
        Error(at, message);
        return nullptr;
    }

    std::string mWhere;
};

// Clips parsed from one JSON object. The weak pointer identifies that object without keeping it
// loaded.
struct LibraryEntry {
    std::weak_ptr<const json> source;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};
// Keyed by resource path. LoadLibrary hands out pointers to the clip lists inside, which stay
// valid when other paths are added because a map does not move its entries.
std::map<std::string, LibraryEntry, std::less<>> sLibraries;

// Clips of a resource file, parsed once per loaded JSON.
const std::vector<std::shared_ptr<const AnimationClip>>* LoadLibrary(const std::string& path) {
    auto j = Resources::LoadJson(path);
    if (!j) return nullptr;
    auto& entry = sLibraries[path];
    // An expired source locks to null and so cannot equal the JSON just loaded, even if that lies
    // at the same address. On a mismatch the list is rebuilt; components that already hold the old
    // clips keep them alive through their shared pointers.
    if (entry.source.lock() == j) return &entry.clips;
    entry.source = j;
    entry.clips.clear();
    std::string file = path + ".json: ";
    auto add = [&](const json& c, const std::string& at) {
        if (auto clip = ClipParser(file + at).Parse(c)) entry.clips.push_back(clip);
    };
    const json* list = j.get();
    std::string base;
    // Accepts { "clips": [...] }, a bare array or a single clip object. `base` keeps the error
    // paths exact: a bad wrap in the second clip of the first form is reported at /clips/1/wrap.
    if (j->is_object() && j->contains("clips")) {
        list = &(*j)["clips"];
        base = "/clips";
    }
    if (list->is_array())
        for (size_t i = 0; i < list->size(); ++i) add((*list)[i], fmt::format("{}/{}", base, i));
    else
        add(*list, base);
    return &entry.clips;
}

}  // namespace

bool FramePosesShown() {
    const App* app = App::Current();
    return !app || app->DrawsScene();
}

void AnimationClip::Sample(Node& root, float time, ClipBinding& b) const {
    // Paths are looked up only when the binding last served another clip. A node or renderer added
    // under a missing path later is therefore not noticed until the binding has switched clips.
    if (b.clip != this) {
        b.clip = this;
        b.warned = false;
        b.nodes.assign(curves.size(), nullptr);
        b.renderers.assign(curves.size(), nullptr);
        for (size_t i = 0; i < curves.size(); ++i) {
            Node* n = curves[i].path.empty() ? &root : root.Find(curves[i].path);
            b.nodes[i] = n;
            if (n && curves[i].property == CurveProperty::MaterialFloat) b.renderers[i] = n->GetComponent<MeshRenderer>();
        }
    }
    float t = std::clamp(time, 0.0f, length);
    for (size_t i = 0; i < curves.size(); ++i) {
        const AnimationCurve& c = curves[i];
        Node* n = b.nodes[i];
        // The null entries stay in the binding so that its indices match those of `curves`.
        // `warned` covers the whole binding, so only the first missing target is logged, not one
        // per curve and frame.
        if (!n || (c.property == CurveProperty::MaterialFloat && !b.renderers[i])) {
            if (!b.warned) {
                b.warned = true;
                Log::Warning(fmt::format("Animation clip '{}' on '{}': nothing at '{}' to animate; that curve is skipped", name, root.Path(),
                                         c.path));
            }
            continue;
        }
        glm::vec4 v = Evaluate(c, t);
        switch (c.property) {
            case CurveProperty::Position: n->SetLocalPosition(glm::vec3(v)); break;
            case CurveProperty::Scale: n->SetLocalScale(glm::vec3(v)); break;
            case CurveProperty::Rotation: n->SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z)); break;
            case CurveProperty::MaterialFloat: b.renderers[i]->SetFloat(c.material, v.x); break;
        }
    }
}

void AnimationClip::FireEvents(Node& target, float from, float to) const {
    for (const AnimationEvent& e : events) {
        // Relies on ascending times. The lower bound is exclusive and the upper one inclusive, so
        // back-to-back spans send an event on their shared edge once: 0 to 0.5 sends the event at
        // 0.5, and 0.5 to 1 does not repeat it.
        if (e.time > to) break;
        if (e.time > from) target.SendAnimationEvent(e.name);
    }
}

void AnimationClip::FireEventsBetween(Node& target, float fromElapsed, float toElapsed, bool fresh) const {
    if (events.empty() || toElapsed < fromElapsed) return;
    // The lower bound is exclusive, so an event at time 0 needs a start below 0.
    const float start = fresh ? -1.0f : fromElapsed;
    // A loop without length is handled here as well, which keeps the divisions below away from
    // zero.
    if (wrap == WrapMode::Once || length <= 0.0f) {
        FireEvents(target, start, std::min(toElapsed, length));
        return;
    }
    // Loop cycles touched by the span. With length 2 and a span of 1.5 to 4.5 these are 0 to 2,
    // sent as 1.5 to 2, then the whole of cycle 1, then the start of cycle 2 up to 0.5. Cycles
    // after the first start at -1 so that their events at time 0 fire again.
    long first = static_cast<long>(std::floor(std::max(fromElapsed, 0.0f) / length));
    long last = static_cast<long>(std::floor(toElapsed / length));
    for (long cycle = first; cycle <= last; ++cycle) {
        float base = static_cast<float>(cycle) * length;
        float from = cycle == first ? start - base : -1.0f;
        float to = cycle == last ? toElapsed - base : length;
        FireEvents(target, from, to);
    }
}

// The field may be one resource path or an array that mixes paths and clip objects; clips come out
// in that order. Entries that fail are reported and skipped. Clips with equal names are all
// returned, leaving the caller to decide which one counts.
std::vector<std::shared_ptr<const AnimationClip>> ReadClips(FieldReader& r, std::string_view field) {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    const json* v = r.ReadRaw(field);
    if (!v) return out;
    auto fromResource = [&](const std::string& path, const std::string& at) {
        if (const auto* lib = LoadLibrary(path)) out.insert(out.end(), lib->begin(), lib->end());
        else r.Error(at, fmt::format("cannot load clips '{}'", path));
    };
    if (v->is_string()) {
        fromResource(v->get<std::string>(), std::string(field));
        return out;
    }
    if (!v->is_array()) {
        r.Error(field, "expected a list of clips or clip resource paths");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        std::string at = fmt::format("{}/{}", field, i);
        const json& c = (*v)[i];
        if (c.is_string()) fromResource(c.get<std::string>(), at);
        else if (auto clip = ClipParser(r.Location(at)).Parse(c)) out.push_back(clip);
    }
    return out;
}

}  // namespace platform
