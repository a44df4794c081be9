#pragma once
// Registers the interface components with the template registry, under these type names:
// RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask, Image, RawImage, Text,
// Selectable, ButtonBase (also as "Button"), EventTrigger, WindowSettings, UiEventSystem.
// Call once at start-up (calling again is harmless). Scrolling lists are abstract: each
// adapter registers itself, reading the list's fields with ScrollList::ReadScrollList.

namespace platform {

void RegisterUiComponents();

}  // namespace platform
