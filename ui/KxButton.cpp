/*
 * Turns pointer events and frame updates into click, double-click and long-press events, with a
 * scale animation alongside. OnPointerDown arms a press, Update promotes it to a long press, and
 * Release ends it on pointer up or exit. OnPointerClick then decides whether the click still
 * counts. StartScale sets up an animation and StepScale moves it on once per Update.
 */
#include "ui/KxButton.h"

#include "framework/GameSounds.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/assets/FieldReader.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

bool KxButton::Usable() const {
    return IsActiveAndEnabled() && IsInteractable();
}

platform::RectTransform* KxButton::Rect() {
    if (!_rectTransform) _rectTransform = GetComponent<platform::RectTransform>();
    return _rectTransform;
}

void KxButton::Press() {
    if (!Usable()) return;
    platform::Log::Info("OnPress");
    GameSounds::Play(GameSounds::kClick);
    OnClick().Invoke();
}

void KxButton::OnPointerDown(platform::PointerEventData& e) {
    Selectable::OnPointerDown(e);
    my_curPointDownTime = static_cast<float>(platform::Time::TimeSinceStart());
    // Zero doubles as "no tick yet", which lets the first tick through without waiting for the
    // interval.
    mLongProcessInvokeTime = 0.0f;
    my_longPressTrigger = false;
    mLongPressedThisPress = false;
    my_isStartPress = true;
    if (Usable()) StartScale(1.0f, _downScale, _downDuration);
}

void KxButton::OnPointerUp(platform::PointerEventData& e) {
    Selectable::OnPointerUp(e);
    Release();
}

void KxButton::OnPointerExit(platform::PointerEventData& e) {
    Selectable::OnPointerExit(e);
    Release();
}

void KxButton::Release() {
    const bool wasLong = my_longPressTrigger;
    my_isStartPress = false;
    my_longPressTrigger = false;
    // Both flags are cleared before the event, so a handler that disables the button does not
    // cause a second end event from OnDisable. Usable is not asked, so a button that turned
    // non-interactable still reports the end.
    if (wasLong) m_onLongPressEnd.Invoke();
    if (Usable()) {
        // Starting from the present scale avoids a jump: a press let go at 0.95 grows from 0.95 to
        // 1, not from 0.9.
        const float current = Rect() ? node()->LocalScale().x : 1.0f;
        StartScale(current, 1.0f, _upDuration);
    }
}

void KxButton::OnPointerClick(platform::PointerEventData& e) {
    if (!Usable() || my_longPressTrigger || mLongPressedThisPress) return;
    if (!mEnableDoubleClick) {
        GameSounds::Play(GameSounds::kClick);
        OnClick().Invoke();
        return;
    }
    // In this mode a single pointer click raises nothing, and a third click in a row does not
    // repeat the event.
    if (e.clickCount == 2) {
        GameSounds::Play(GameSounds::kClick);
        m_onDoubleClick.Invoke();
    }
}

void KxButton::Update() {
    Selectable::Update();
    if (Usable()) {
        const float now = static_cast<float>(platform::Time::TimeSinceStart());
        if (my_isStartPress && !my_longPressTrigger && now > my_curPointDownTime + my_longPressTime) {
            my_longPressTrigger = true;
            mLongPressedThisPress = true;
            my_isStartPress = false;
            m_onLongPress.Invoke();
        }
        // A separate test, not an else, so the frame that starts the long press also ticks. The
        // next tick counts from the actual frame time: after one at 10.63 with interval 0.1 it
        // comes in the first frame at or after 10.73, and missed ticks are not made up.
        if (my_longPressTrigger &&
            (mLongProcessInvokeTime == 0.0f || now >= mLongProcessInvokeTime + mLongPresssInterval)) {
            mLongProcessInvokeTime = now;
            m_onLongPressTick.Invoke();
        }
    }
    // Outside the Usable test, so a running animation still finishes when the button stops being
    // interactable.
    StepScale();
}

void KxButton::OnDisable() {
    Selectable::OnDisable();
    mScaling = false;
    const bool wasLong = my_longPressTrigger;
    my_isStartPress = false;
    my_longPressTrigger = false;
    node()->SetLocalScale(glm::vec3(1.0f));
    if (wasLong) m_onLongPressEnd.Invoke();
}

void KxButton::StartScale(float from, float to, float duration) {
    mScaleFrom = from;
    mScaleTo = to;
    mScaleDuration = duration;
    mScaleTimer = 0.0f;
    mScaling = true;
    StepScale();
}

void KxButton::StepScale() {
    if (!mScaling) return;
    // A zero duration lands here on the first call, which also keeps it from the division below.
    // Setting the exact target removes any rounding left by the steps.
    if (mScaleTimer >= mScaleDuration) {
        node()->SetLocalScale(glm::vec3(mScaleTo));
        mScaling = false;
        return;
    }
    const float s = mScaleFrom + (mScaleTo - mScaleFrom) * (mScaleTimer / mScaleDuration);
    node()->SetLocalScale(glm::vec3(s));
    mScaleTimer += kFixedStep;
}

void KxButton::Read(KxButton& b, platform::FieldReader& r) {
    ButtonBase::Read(b, r);
    b.mLongPresssInterval = r.ReadFloat("mLongPresssInterval", b.mLongPresssInterval);
    b.mEnableDoubleClick = r.ReadBool("mEnableDoubleClick", b.mEnableDoubleClick);
    b.my_longPressTime = r.ReadFloat("my_longPressTime", b.my_longPressTime);
    b._downScale = r.ReadFloat("_downScale", b._downScale);
    b._downDuration = r.ReadFloat("_downDuration", b._downDuration);
    b._upDuration = r.ReadFloat("_upDuration", b._upDuration);
}
