/*
 * Builds node tweens from two closures: one reads the node's starting state when the tween begins,
 * the other writes the state for each fraction. The two share that state through a shared_ptr,
 * since it does not exist yet when the tween is created. Moves, scales and rotations blend from
 * start to end, paths are first turned into a measured polyline, and shakes follow a list of
 * random offsets. AddNodeTween registers each tween under its node, and the closures hold the node
 * as a raw pointer.
 */
#include "platform/tween/NodeTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/Random.h"
#include "platform/scene/Node.h"

namespace platform::tween {

namespace {

// The node's address serves as the tween's target, which is the key for stopping everything that
// runs on that node.
TweenPtr AddNodeTween(Node& node, float duration, Tween::BeginFn begin, Tween::ApplyFn apply) {
    auto t = std::make_shared<Tween>(duration, std::move(begin), std::move(apply));
    t->SetTarget(&node);
    return Tweens().Add(t);
}

// Node.h's Euler convention: rotation = Ry * Rx * Rz.
glm::quat FromEuler(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    // The rightmost factor acts first: a vector is turned about Z, then X, then Y. Changing the
    // order changes the orientation whenever more than one angle is set.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// A polyline with its cumulative lengths, walked at an even speed.
struct Polyline {
    std::vector<glm::vec3> pts;
    std::vector<float> cumulative;

    // Must run after the last point is added, because At reads the total length from the final
    // entry.
    void Finish() {
        cumulative.assign(pts.size(), 0.0f);
        for (size_t i = 1; i < pts.size(); ++i)
            cumulative[i] = cumulative[i - 1] + glm::length(pts[i] - pts[i - 1]);
    }
    glm::vec3 At(float t) const {
        // A path without length has nothing to divide by, so it goes straight to its last point.
        // MakePath puts the start in first, so pts is not empty here.
        if (pts.size() == 1 || cumulative.back() <= 0.0f) return pts.back();
        const float d = std::clamp(t, 0.0f, 1.0f) * cumulative.back();
        const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), d);
        // Picks the segment that ends beyond distance d. With cumulative lengths 0, 3, 4 and t =
        // 0.5, d is 2, so i is 1 and f is 2/3. At t = 1 upper_bound returns the end, and the clamp
        // keeps i on the last point.
        const size_t i = std::min<size_t>(std::max<ptrdiff_t>(it - cumulative.begin(), 1), pts.size() - 1);
        const float seg = cumulative[i] - cumulative[i - 1];
        const float f = seg > 0.0f ? (d - cumulative[i - 1]) / seg : 1.0f;
        return glm::mix(pts[i - 1], pts[i], f);
    }
};

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. Neighbouring segments
// therefore meet exactly at the given points.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

Polyline MakePath(const glm::vec3& start, const std::vector<glm::vec3>& points, PathType type) {
    std::vector<glm::vec3> all{start};
    all.insert(all.end(), points.begin(), points.end());
    Polyline line;
    // With only a start and one point there is nothing to bend, so both path types give a straight
    // line.
    if (type == PathType::Linear || all.size() < 3) {
        line.pts = all;
    } else {
        constexpr int kSteps = 16;  // samples per segment: smooth enough for an even speed
        line.pts.push_back(all.front());
        for (size_t i = 0; i + 1 < all.size(); ++i) {
            // The first and last segments have no outer neighbour, so their own end point is used
            // twice. Samples start at s = 1 because the previous segment already added the shared
            // point: three points give 1 + 2 * 16 = 33 samples.
            const glm::vec3& p0 = all[i == 0 ? 0 : i - 1];
            const glm::vec3& p3 = all[std::min(i + 2, all.size() - 1)];
            for (int s = 1; s <= kSteps; ++s)
                line.pts.push_back(CatmullRom(p0, all[i], all[i + 1], p3, static_cast<float>(s) / kSteps));
        }
    }
    line.Finish();
    return line;
}

glm::vec3 RandomUnit() {
    for (int i = 0; i < 8; ++i) {
        glm::vec3 v{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
        // A vector close to zero cannot be normalized reliably, so it is drawn again; after eight
        // tries a fixed axis guarantees a unit result.
        if (glm::dot(v, v) > 1e-4f) return glm::normalize(v);
    }
    return {1.0f, 0.0f, 0.0f};
}

// Offsets of a shake at evenly spaced moments, zero at both ends.
std::vector<glm::vec3> ShakeKeys(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // n counts the intervals, so there are n + 1 keys. Vibrato 10 over 0.5 seconds gives 5
    // intervals and 6 keys, with random offsets in keys 1 to 4. The minimum of 2 leaves at least
    // one inner key for very short shakes.
    const int n = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
    std::vector<glm::vec3> keys(n + 1, glm::vec3(0.0f));
    glm::vec3 dir = RandomUnit();
    for (int i = 1; i < n; ++i) {
        if (i > 1) {
            // The axis is perpendicular to dir, so turning -dir about it tilts it by exactly the
            // chosen angle. If the two vectors are nearly parallel the cross product vanishes, and
            // dir is simply reversed.
            const glm::vec3 axis = glm::cross(dir, RandomUnit());
            const float angle = glm::radians(Random::Range(-randomness, randomness));
            dir = glm::dot(axis, axis) > 1e-6f ? glm::angleAxis(angle, glm::normalize(axis)) * -dir : -dir;
        }
        // With n = 5 the inner keys are scaled by 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / n : 1.0f;
        keys[i] = dir * strength * fade;
    }
    return keys;
}

glm::vec3 SampleKeys(const std::vector<glm::vec3>& keys, float t) {
    const float pos = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // Stopping at the second-last key keeps i + 1 in range at t = 1: with 6 keys pos is 5, i is 4
    // and the blend factor is 1. Needs at least two keys.
    const size_t i = std::min(static_cast<size_t>(pos), keys.size() - 2);
    return glm::mix(keys[i], keys[i + 1], pos - static_cast<float>(i));
}

struct ShakeState {
    std::vector<glm::vec3> keys;
    // The offset the shake has already put on the node, to be taken off again at the next step.
    glm::vec3 applied{0.0f};
};

}  // namespace

// The start is read when the tween begins, after any delay, so earlier movement is respected. The
// fraction is not clamped, so Back and Elastic eases really pass the end point.
TweenPtr Move(Node& node, const glm::vec3& to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Node* n = &node;
    return AddNodeTween(
        node, duration, [n, from] { *from = n->Position(); },
        [n, from, to](float e, float) { n->SetPosition(*from + (to - *from) * e); });
}

TweenPtr LocalMove(Node& node, const glm::vec3& to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Node* n = &node;
    return AddNodeTween(
        node, duration, [n, from] { *from = n->LocalPosition(); },
        [n, from, to](float e, float) { n->SetLocalPosition(*from + (to - *from) * e); });
}

// The polyline is built at the start from the node's position at that moment. Unlike in Move, an
// ease that overshoots stays at the path's ends, because At clamps the fraction.
TweenPtr PathMove(Node& node, std::vector<glm::vec3> worldPoints, float duration, PathType type) {
    auto path = std::make_shared<Polyline>();
    Node* n = &node;
    auto points = std::make_shared<std::vector<glm::vec3>>(std::move(worldPoints));
    return AddNodeTween(
        node, duration, [n, path, points, type] { *path = MakePath(n->Position(), *points, type); },
        [n, path](float e, float) { n->SetPosition(path->At(e)); });
}

namespace {
// World or local rotation of a node, as the pair of accessors a rotation tween works on.
struct RotationAccess {
    // Euler angles are read only for FastBeyond360; the other mode reads the quaternion.
    glm::vec3 (*euler)(const Node&);
    glm::quat (*get)(const Node&);
    void (*set)(Node&, const glm::quat&);
};

// FastBeyond360 blends the angles before converting them, so going from 0 to 1080 passes 540
// halfway and whole turns survive. The other mode blends orientations, where a target of 360
// degrees equals no turn at all.
TweenPtr RotateWith(Node& node, const glm::vec3& eulerTo, float duration, RotateMode mode, RotationAccess a) {
    Node* n = &node;
    if (mode == RotateMode::FastBeyond360) {
        auto from = std::make_shared<glm::vec3>();
        return AddNodeTween(
            node, duration, [n, from, a] { *from = a.euler(*n); },
            [n, from, eulerTo, a](float e, float) { a.set(*n, FromEuler(*from + (eulerTo - *from) * e)); });
    }
    auto from = std::make_shared<glm::quat>();
    const glm::quat to = FromEuler(eulerTo);
    return AddNodeTween(
        node, duration, [n, from, a] { *from = a.get(*n); },
        [n, from, to, a](float e, float) { a.set(*n, glm::slerp(*from, to, e)); });
}
}  // namespace

TweenPtr Rotate(Node& node, const glm::vec3& eulerTo, float duration, RotateMode mode) {
    const RotationAccess world{[](const Node& n) { return n.EulerAngles(); }, [](const Node& n) { return n.Rotation(); },
                               [](Node& n, const glm::quat& q) { n.SetRotation(q); }};
    return RotateWith(node, eulerTo, duration, mode, world);
}

TweenPtr LocalRotate(Node& node, const glm::vec3& eulerTo, float duration, RotateMode mode) {
    const RotationAccess local{[](const Node& n) { return n.LocalEulerAngles(); },
                               [](const Node& n) { return n.LocalRotation(); },
                               [](Node& n, const glm::quat& q) { n.SetLocalRotation(q); }};
    return RotateWith(node, eulerTo, duration, mode, local);
}

TweenPtr Scale(Node& node, const glm::vec3& to, float duration) {
    auto from = std::make_shared<glm::vec3>();
    Node* n = &node;
    return AddNodeTween(
        node, duration, [n, from] { *from = n->LocalScale(); },
        [n, from, to](float e, float) { n->SetLocalScale(*from + (to - *from) * e); });
}

TweenPtr Scale(Node& node, float uniform, float duration) { return Scale(node, glm::vec3(uniform), duration); }

namespace {
// A shake moves by the difference between this frame's offset and the last one, so other
// movement of the node during the shake is kept. `apply(node, lastOffset, offset)`.
using ShakeApply = void (*)(Node&, const glm::vec3&, const glm::vec3&);

TweenPtr Shake(Node& node, float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
               ShakeApply apply) {
    auto state = std::make_shared<ShakeState>();
    Node* n = &node;
    auto t = AddNodeTween(
        node, duration,
        [state, duration, strength, vibrato, randomness, fadeOut] {
            state->keys = ShakeKeys(duration, strength, vibrato, randomness, fadeOut);
            // Cleared together with the new keys, so the first step does not take off an offset
            // that was never added.
            state->applied = glm::vec3(0.0f);
        },
        [n, state, apply](float, float linear) {
            // Reads the linear fraction, so an ease set later by the caller does not distort the
            // timing. The last key is zero, so completing the tween removes what is left of the
            // offset.
            const glm::vec3 offset = SampleKeys(state->keys, linear);
            apply(*n, state->applied, offset);
            state->applied = offset;
        });
    t->SetEase(Ease::Linear);
    return t;
}
}  // namespace

TweenPtr ShakePosition(Node& node, float duration, const glm::vec3& strength, int vibrato, float randomness,
                       bool fadeOut) {
    return Shake(node, duration, strength, vibrato, randomness, fadeOut,
                 [](Node& n, const glm::vec3& last, const glm::vec3& offset) {
                     // Going from an offset of 0.2 to 0.5 moves the node by 0.3 on top of whatever
                     // else moved it.
                     n.SetPosition(n.Position() + offset - last);
                 });
}

TweenPtr ShakeRotation(Node& node, float duration, const glm::vec3& strength, int vibrato, float randomness,
                       bool fadeOut) {
    return Shake(node, duration, strength, vibrato, randomness, fadeOut,
                 [](Node& n, const glm::vec3& last, const glm::vec3& offset) {
                     // Offsets multiply on the right, so they turn about the node's own axes. The
                     // last one must be undone before the new one is added, because rotations do
                     // not commute.
                     n.SetLocalRotation(n.LocalRotation() * glm::inverse(FromEuler(last)) * FromEuler(offset));
                 });
}

}  // namespace platform::tween
