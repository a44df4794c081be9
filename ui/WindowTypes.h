#pragma once
// Drawing layer and open/close animation kinds of a window. The numbers are the ones stored in
// window templates (platform::WindowSettings keeps them as ints).

enum class WindowType : int {
    Normal = 0,
    Modal = 1,
    Coins = 2,
    ModalUpCoins = 3,
    Tips = 4,
    System = 5,
};

enum class OpenAnimType : int {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5,
};
