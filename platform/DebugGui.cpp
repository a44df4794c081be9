/*
 * Keeps the installed drawer in a function-local static, which is created empty on first use.
 */
#include "platform/DebugGui.h"

namespace platform {
namespace {
DebugGuiDrawer& Drawer() {
    static DebugGuiDrawer drawer;
    return drawer;
}
}  // namespace

void SetDebugGuiDrawer(DebugGuiDrawer drawer) { Drawer() = std::move(drawer); }
const DebugGuiDrawer& GetDebugGuiDrawer() { return Drawer(); }

}  // namespace platform
