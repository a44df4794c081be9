#pragma once
// Registers the battle's template components: "Hero", "Boss", "Treasure", "BarFill",
// "MeshTint". Call once at start-up, after platform::RegisterBuiltinComponents() and
// before any factory, hero or boss template is instantiated. Calling it again is harmless.

void RegisterBattleComponents();
