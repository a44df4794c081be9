#pragma once
// The base of interactive widgets: an interactable flag, pointer press / inside tracking fed
// by the event system, and a colour transition that tints the target graphic (by default
// the Graphic on the same node) for the normal, highlighted, pressed and disabled states.
// Tint fades run on unscaled time. A widget is interactable when its own flag is set, every
// CanvasGroup above allows it and it is active and enabled.
//
// Subclasses that override the pointer handlers call the Selectable version first.

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace platform {

class FieldReader;
class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    // Opaque and darker, so light captions stay readable on a disabled button.
    glm::vec4 disabled{0.58f, 0.59f, 0.63f, 1.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds, unscaled
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on) { mInteractable = on; }
    bool IsInteractable() const;

    SelectableTransition Transition() const { return mTransition; }
    void SetTransition(SelectableTransition t) { mTransition = t; }
    const ColorBlock& Colors() const { return mColors; }
    void SetColors(const ColorBlock& c) { mColors = c; }
    // The graphic tinted by the transition; null: the Graphic on this node, if any.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { mTarget = g; }

    SelectionState CurrentState() const { return mState; }
    bool IsPointerDown() const { return mPointerDown; }
    bool IsPointerInside() const { return mPointerInside; }
    // Shows the pressed state, then returns to the current one after the fade duration
    // (unscaled time): the feedback of a keyboard confirm.
    void FlashPressed();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    static void Read(Selectable& s, FieldReader& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Re-evaluates the state and advances the tint fade; subclasses call it from theirs.
    void Update() override;

    static void ReadSelectable(Selectable& s, FieldReader& r);

private:
    SelectionState EvaluateState() const;
    bool GroupsAllow() const;
    void StartTransition(SelectionState state, bool instant);
    void StepFade();

    bool mInteractable = true;
    SelectableTransition mTransition = SelectableTransition::ColorTint;
    ColorBlock mColors;
    Graphic* mTarget = nullptr;

    SelectionState mState = SelectionState::Normal;
    bool mPointerDown = false;
    bool mPointerInside = false;
    double mFlashUntil = -1.0;  // unscaled time the pressed flash ends

    mutable bool mGroupsKnown = false;  // GroupsAllow's answer, valid for these versions
    mutable bool mGroupsAllow = true;
    mutable uint64_t mGroupsVersion = 0;
    mutable uint64_t mTreeVersion = 0;

    glm::vec4 mFadeFrom{1.0f}, mFadeTo{1.0f};
    double mFadeStart = 0.0;
    bool mFading = false;
};

}  // namespace platform
