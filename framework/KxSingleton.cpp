/*
 * Helpers for the singleton templates: one turns a type into a readable name, the other drops an
 * object's bus subscriptions before it is deleted.
 */
#include "framework/KxSingleton.h"

#include <cstdlib>
#include <cxxabi.h>

#include "framework/EventManager.h"
#include "framework/Send.h"

namespace kx_detail {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : info.name();
    std::free(raw);
    // Drop namespaces so the name matches the class name a reader knows.
    const auto colon = name.rfind("::");
    // Template names stay whole: in a::Box<b::C> the last :: lies inside the arguments, and
    // cutting there would leave C>.
    if (colon != std::string::npos && name.find('<') == std::string::npos) name = name.substr(colon + 2);
    return name;
}

void ForgetListenersOf(const void* object) {
    EventManager::RemoveAllListeners(object);
    if (Send::HasInstance()) Send::UnregisterAll(object);
}

}  // namespace kx_detail
