#pragma once
// Keyframed clips: curves of local position / rotation / scale and material floats for the
// nodes below an animated root (addressed by path from it), plus named events.
// JSON form of one clip:
//   { "name": "work", "length": 3.6, "wrap": "loop" | "once",
//     "curves": [ { "path": "Arm", "property": "position", "keys": [[0, [0,0,0]], [1.8, [0,1,0]]] },
//                 { "path": "Arm", "property": "rotation", "keys": [[0, [0,0,0]], [1, [0,90,0]]] },
//                 { "path": "", "property": "scale", "keys": [[0, [1,1,1]]] },
//                 { "path": "Item", "property": "material._DisappearOffset", "keys": [[0, 2], [3.6, -2]] } ],
//     "events": [ { "time": 3.5, "function": "DeathAniEnd" } ] }
// Rotation keys are Euler degrees (Node.h order) or quaternions [x, y, z, w]. Values are
// linear between keys (rotations slerp) and hold before the first and after the last key.
// "length" defaults to the last key or event time. The path "" is the animated root.
// A component's "clips" field is an array of clip objects and/or resource paths of JSON
// files that hold one clip object, an array of them, or { "clips": [...] }.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;
class FieldReader;
class MeshRenderer;

enum class WrapMode { Once, Loop };
enum class CurveProperty { Position, Rotation, Scale, MaterialFloat };

struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::string material;            // float name for MaterialFloat
    std::vector<float> times;        // ascending
    std::vector<glm::vec4> values;   // xyz for vectors, quaternion xyzw, x for floats
};

struct AnimationEvent {
    float time = 0.0f;
    std::string name;
};

// Nodes a clip's curves act on, cached per animated root; refreshed when the clip changes.
struct ClipBinding {
    const void* clip = nullptr;
    std::vector<Node*> nodes;
    std::vector<MeshRenderer*> renderers;
    bool warned = false;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending time

    // Poses the nodes below `root` at `time` (clamped to 0..length). A curve whose node or
    // renderer is missing is skipped, with one warning per binding.
    void Sample(Node& root, float time, ClipBinding& binding) const;
    // Sends every event with from < time <= to (in clip time) to `target`'s components.
    void FireEvents(Node& target, float from, float to) const;
    // Events passed while playing from `fromElapsed` to `toElapsed` seconds since the clip
    // began (loops unrolled; a once clip stops at its end). `fresh`: the clip just began, so
    // events at time 0 fire too.
    void FireEventsBetween(Node& target, float fromElapsed, float toElapsed, bool fresh) const;
};

// Whether the frame's animation updates should pose their nodes: only when a renderer shows
// the scene, or outside an App (tools and tests that drive clips themselves). Clip times
// and events advance either way.
bool FramePosesShown();

// Reads a component's "clips" field (see the file comment). Errors name file and JSON path.
std::vector<std::shared_ptr<const AnimationClip>> ReadClips(FieldReader& r, std::string_view field = "clips");

}  // namespace platform
