#pragma once
// Start-up of the window framework.
//
// RegisterUiComponents(): the engine's world and interface components plus this folder's,
// by type name (KxButton, WindowInfo, UIRootTwoD). Harmless to call again.
// Window animations run on the game's tweens, which the host attaches to the app once
// (GameHost::BeforeScene does).
// ResetUiState(): forgets the cached windows and stops every tween (tests, scene reload).

void RegisterUiComponents();
void ResetUiState();
