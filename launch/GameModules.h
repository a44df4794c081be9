#pragma once
// Everything a template may name, registered once per process before the first scene:
// the engine's components, then each game folder's. Calling it again is harmless.

void RegisterGameComponents();
