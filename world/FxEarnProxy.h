#pragma once
// A floating number (coins earned, heal, damage) on a pooled number object. SetData shows
// it for two seconds of game time, then ClearData returns the object to the pool and tells
// the parent. The text is the child named "Text (TMP)"; mPreStr is the template's prefix.
//
// Added on demand: the first SetData on a pooled object adds the proxy (GetOrAdd).

#include <string>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "world/FlyTxt.h"

namespace platform {
class FieldReader;
class Image;
class Text;
}  // namespace platform

enum class FxEarnType : int { Default = 0, Gold = 1, Silver = 2, Damage = 3, HP = 4 };

class FxEarnProxy : public platform::Component, public IFlyTxtChild {
public:
    static constexpr float kShowSeconds = 2.0f;

    std::string mPreStr;
    platform::Image* mImg = nullptr;  // optional icon
    platform::Text* txtEarn = nullptr;
    IFlyTxtParent* OnClear = nullptr;

    static FxEarnProxy* GetOrAdd(platform::Node& node);

    // Default type, decimals per DataMgr's mShowDecimal.
    void SetData(double gain, IFlyTxtParent* clearAction);
    void SetData(double gain, IFlyTxtParent* clearAction, FxEarnType fxEarnType, bool showDecimal);
    void ClearData() override;
    bool IsShowing() const { return mDelay && mDelay->IsActive(); }

    static void Read(FxEarnProxy& p, platform::FieldReader& r);

protected:
    void Awake() override { FindText(); }

private:
    void FindText();
    platform::TweenPtr mDelay;
};
