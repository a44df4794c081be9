#pragma once
// A window template's designer settings, held for the window manager: whether the open
// window blocks world input, its drawing layer, its open and close animations with their
// duration and positions, and its mutual-exclusion group. Plain data; the layer and the
// animation kinds are stored as their numbers (the window manager owns their meaning) and
// may be written by name in templates: windowType Normal, Modal, Coins, ModalUpCoins, Tips,
// System; openAnimType / closeAnimType None, Position, Scale, Alpha, ScaleAndAlpha, Custom.

#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace platform {

class FieldReader;

class WindowSettings : public Component {
public:
    bool mBlockCtrl = true;
    int windowType = 0;
    int openAnimType = 0;
    int closeAnimType = 0;
    float animTime = 0.3f;  // seconds
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    int group = 0;

    static void Read(WindowSettings& w, FieldReader& r);
};

}  // namespace platform
