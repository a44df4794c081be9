#include "platform/ui/UiComponents.h"

// Node first: the registry header needs the complete class for its reference helpers.
#include "platform/scene/Node.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/ui/ButtonBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/WindowSettings.h"

namespace platform {

void RegisterUiComponents() {
    ComponentRegistry& reg = ComponentRegistry::Instance();
    reg.Register<RectTransform>("RectTransform", &RectTransform::Read);
    reg.Register<Canvas>("Canvas", &Canvas::Read);
    reg.Register<CanvasScaler>("CanvasScaler", &CanvasScaler::Read);
    reg.Register<CanvasGroup>("CanvasGroup", &CanvasGroup::Read);
    reg.Register<RectMask>("RectMask", &RectMask::Read);
    reg.Register<Image>("Image", &Image::Read);
    reg.Register<RawImage>("RawImage", &RawImage::Read);
    reg.Register<Text>("Text", &Text::Read);
    // An icon is a text whose string is a glyph of the icon font (platform/ui/Icons.h).
    reg.Register<Text>("Icon", &Text::Read);
    reg.Register<Selectable>("Selectable", &Selectable::Read);
    reg.Register<ButtonBase>("ButtonBase", &ButtonBase::Read);
    reg.Register<ButtonBase>("Button", &ButtonBase::Read);
    reg.Register<EventTrigger>("EventTrigger");
    reg.Register<WindowSettings>("WindowSettings", &WindowSettings::Read);
    reg.Register<UiEventSystem>("UiEventSystem");
}

}  // namespace platform
