/*
 * Derives one visual state from the widget's interactable flag, the canvas groups above it, the
 * pointer flags and a timed flash, and shows it by tinting a graphic. Pointer handlers only record
 * what happened and call Update, so the change starts with the event. Update begins a transition
 * when the state differs from mState and then advances any running fade. Enabling and disabling
 * set the tint without a fade.
 */
#include "platform/ui/Selectable.h"

#include "platform/Time.h"
#include "platform/assets/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace platform {

bool Selectable::IsInteractable() const {
    return mInteractable && IsActiveAndEnabled() && GroupsAllow();
}

// What the groups above allow changes only with a group or with this node's ancestors, so
// it is worked out again only then (widgets ask every frame).
bool Selectable::GroupsAllow() const {
    const uint64_t groups = CanvasGroup::Version(), tree = Node::HierarchyVersion();
    if (!mGroupsKnown || groups != mGroupsVersion || tree != mTreeVersion) {
        // Worked out at least once after each enable, because OnEnable clears mGroupsKnown
        // whatever the version numbers say.
        mGroupsAllow = CanvasGroup::EffectAt(node()).interactable;
        mGroupsVersion = groups;
        mTreeVersion = tree;
        mGroupsKnown = true;
    }
    return mGroupsAllow;
}

// Without an assigned target it looks on its own node each time, and the result can be null, so
// callers check it.
Graphic* Selectable::TargetGraphic() const { return mTarget ? mTarget : node()->GetComponent<Graphic>(); }

// Setting mState here keeps the next Update from seeing a change and restarting the fade. With a
// fade of 0.1 at time 5.0, EvaluateState reports Pressed until 5.1, provided the widget is
// interactable, and then falls back to the pointer flags.
void Selectable::FlashPressed() {
    mFlashUntil = Time::UnscaledTime() + mColors.fadeDuration;
    StartTransition(SelectionState::Pressed, false);
    mState = SelectionState::Pressed;
}

void Selectable::OnPointerDown(PointerEventData&) {
    mPointerDown = true;
    mPointerInside = true;  // a press always starts over the widget
    Update();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // The inside flag is left alone, so releasing over the widget leads to Highlighted, not
    // Normal.
    mPointerDown = false;
    Update();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    mPointerInside = true;
    Update();
}

void Selectable::OnPointerExit(PointerEventData&) {
    mPointerInside = false;
    Update();
}

void Selectable::OnEnable() {
    mGroupsKnown = false;  // groups may have changed while it was not live
    mState = EvaluateState();
    StartTransition(mState, true);
}

void Selectable::OnDisable() {
    // A press or hover does not survive a hidden widget.
    mPointerDown = mPointerInside = false;
    // A negative time means no flash is pending.
    mFlashUntil = -1.0;
    mState = SelectionState::Normal;
    StartTransition(mState, true);
}

// The order of the tests is the priority: Disabled beats a flash, and a flash beats the pointer. A
// press shows only while the pointer is inside; sliding off gives Normal, and sliding back with
// the press still held gives Pressed again.
SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (mFlashUntil >= 0.0 && Time::UnscaledTime() < mFlashUntil) return SelectionState::Pressed;
    if (mPointerDown && mPointerInside) return SelectionState::Pressed;
    if (mPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Update() {
    const SelectionState s = EvaluateState();
    // Starting a transition every frame would keep resetting the fade's start time, and the fade
    // would not finish.
    if (s != mState) {
        mState = s;
        StartTransition(s, false);
    }
    StepFade();
}

void Selectable::StartTransition(SelectionState state, bool instant) {
    Graphic* g = TargetGraphic();
    if (!g || mTransition != SelectableTransition::ColorTint) return;
    glm::vec4 to = mColors.normal;
    switch (state) {
        case SelectionState::Normal: to = mColors.normal; break;
        case SelectionState::Highlighted: to = mColors.highlighted; break;
        case SelectionState::Pressed: to = mColors.pressed; break;
        case SelectionState::Disabled: to = mColors.disabled; break;
    }
    // The multiplier scales alpha as well as colour. With a multiplier of 2, a channel of 0.4
    // becomes 0.8 and one of 0.6 is limited to 1.
    to = glm::clamp(to * mColors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
    // A zero duration has to take this path, because StepFade divides by it.
    if (instant || mColors.fadeDuration <= 0.0f) {
        g->SetTint(to);
        mFading = false;
        return;
    }
    // Fading from the tint shown now lets a new state interrupt a running fade without a visible
    // jump.
    mFadeFrom = g->Tint();
    mFadeTo = to;
    mFadeStart = Time::UnscaledTime();
    mFading = true;
}

void Selectable::StepFade() {
    if (!mFading) return;
    Graphic* g = TargetGraphic();
    if (!g) {
        mFading = false;
        return;
    }
    // 0.03 seconds into a fade of 0.1, t is 0.3. The upper limit keeps a late frame from
    // overshooting the target colour.
    const float t = std::clamp(static_cast<float>((Time::UnscaledTime() - mFadeStart) / mColors.fadeDuration), 0.0f, 1.0f);
    g->SetTint(mFadeFrom + (mFadeTo - mFadeFrom) * t);
    if (t >= 1.0f) mFading = false;
}

void Selectable::ReadSelectable(Selectable& s, FieldReader& r) {
    s.mInteractable = r.ReadBool("interactable", s.mInteractable);
    s.mTransition = static_cast<SelectableTransition>(
        r.ReadChoice("transition", {"None", "ColorTint"}, static_cast<int>(s.mTransition)));
    s.mColors.normal = r.ReadColor("normalColor", s.mColors.normal);
    s.mColors.highlighted = r.ReadColor("highlightedColor", s.mColors.highlighted);
    s.mColors.pressed = r.ReadColor("pressedColor", s.mColors.pressed);
    s.mColors.disabled = r.ReadColor("disabledColor", s.mColors.disabled);
    s.mColors.colorMultiplier = r.ReadFloat("colorMultiplier", s.mColors.colorMultiplier);
    // Negative durations become 0, which makes transitions instant.
    s.mColors.fadeDuration = std::max(0.0f, r.ReadFloat("fadeDuration", s.mColors.fadeDuration));
    r.ReadComponentRef<Graphic>("targetGraphic", s.mTarget);
}

void Selectable::Read(Selectable& s, FieldReader& r) { ReadSelectable(s, r); }

}  // namespace platform
