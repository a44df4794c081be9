#pragma once
// The button of every window: the engine's button plus press-scale feedback, a long press
// with repeating ticks and an optional double click.
//
// Timing: the long press is measured on game time (Time::TimeSinceStart) and checked in
// Update; the first tick comes in the frame the long press starts, later ones every
// mLongPresssInterval, at most one per frame. The scale feedback advances by a fixed 0.02 s
// step per frame, so it looks the same whatever the frame rate.
//
// A press that became a long press never also clicks when it is released (the engine
// delivers the release before the click, so the press remembers it until the next press).

#include "platform/ui/ButtonBase.h"
#include "platform/ui/UiEvent.h"

namespace platform {
class RectTransform;
}

class KxButton : public platform::ButtonBase {
public:
    static constexpr float kFixedStep = 0.02f;

    platform::UiEvent& onClick() { return OnClick(); }
    platform::UiEvent& onLongPress() { return m_onLongPress; }
    platform::UiEvent& onLongPressTick() { return m_onLongPressTick; }
    // Once when a long press ends (released, left, or the button disabled).
    platform::UiEvent& onLongPressEnd() { return m_onLongPressEnd; }
    platform::UiEvent& OnDoubleClick() { return m_onDoubleClick; }

    // Designer fields.
    float mLongPresssInterval = 0.1f;
    bool mEnableDoubleClick = false;
    float my_longPressTime = 0.6f;
    float _downScale = 0.9f;
    float _downDuration = 0.2f;
    float _upDuration = 0.15f;

    // Press state (read-only for callers).
    bool my_isStartPress = false;
    float my_curPointDownTime = 0.0f;
    bool my_longPressTrigger = false;
    float mLongProcessInvokeTime = 0.0f;

    // Logs "OnPress" and raises onClick when active and interactable (keyboard confirm).
    void Press() override;
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

    bool IsScaling() const { return mScaling; }
    static void Read(KxButton& b, platform::FieldReader& r);

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool Usable() const;
    void Release();
    void StartScale(float from, float to, float duration);
    void StepScale();
    platform::RectTransform* Rect();

    platform::UiEvent m_onLongPress;
    platform::UiEvent m_onLongPressTick;
    platform::UiEvent m_onLongPressEnd;
    platform::UiEvent m_onDoubleClick;
    platform::RectTransform* _rectTransform = nullptr;
    bool mLongPressedThisPress = false;

    bool mScaling = false;
    float mScaleFrom = 1.0f, mScaleTo = 1.0f, mScaleDuration = 0.0f, mScaleTimer = 0.0f;
};
