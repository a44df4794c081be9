#pragma once
// Start-up of the factory view, in the calls the launcher makes.
//
// RegisterWorldComponents(): once before any template is instantiated (with the engine's
// own Register* functions); registers "Factory", "Floor", "Product", "UserDrag",
// "FloatUp". Calling it again is harmless.
// StartFactoryView(launcherNode): in the launcher's logic initialisation, after the coin and
// main windows are opened and before the status becomes Ready: adds GameViewMgr to the
// launcher's node (once) and a "UserDrag" node, then runs GameViewMgr.Init.
// TickFactoryView(): every frame from the launcher's logic update while its switch for the
// factory view is on: the current view's LogicUpdate.

namespace platform {
class Node;
}

void RegisterWorldComponents();
void StartFactoryView(platform::Node& launcherNode);
void TickFactoryView();
