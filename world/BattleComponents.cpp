/*
 * Ties the type names used in battle templates to their component classes. Each entry passes the
 * field reader on to the component's own Read, so the class itself decides which template fields
 * it takes.
 */
#include "world/BattleComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "world/BarFill.h"
#include "world/Boss.h"
#include "world/Hero.h"
#include "world/MeshTint.h"
#include "world/Treasure.h"

void RegisterBattleComponents() {
    auto& r = platform::ComponentRegistry::Instance();
    r.Register<Hero>("Hero", [](Hero& c, platform::FieldReader& f) { c.Read(f); });
    r.Register<Boss>("Boss", [](Boss& c, platform::FieldReader& f) { c.Read(f); });
    r.Register<Treasure>("Treasure", [](Treasure& c, platform::FieldReader& f) { c.Read(f); });
    r.Register<BarFill>("BarFill", [](BarFill& c, platform::FieldReader& f) { c.Read(f); });
    r.Register<MeshTint>("MeshTint", [](MeshTint& c, platform::FieldReader& f) { c.Read(f); });
}
