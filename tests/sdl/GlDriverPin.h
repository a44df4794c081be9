#pragma once
// Keeps Mesa's driver libraries mapped until the process exits.
//
// Closing the video subsystem unloads the EGL stack and with it the DRI driver, which keeps
// a few allocations for the life of the process. Once its code is unmapped the leak checker
// can no longer name the module those allocations came from, so the Mesa entries of
// scripts/lsan.supp cannot match them. Call after a GL context exists (the driver is
// loaded by then).

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

inline void PinGlDriverLibraries() {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &found);
    // RTLD_NOLOAD only takes another reference on what is already loaded; RTLD_NODELETE makes
    // the later dlclose leave it mapped. The handle is deliberately never closed.
    for (const std::string& path : found) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
