#pragma once
// How a lower folder calls into an upper one. The lower folder declares an interface whose
// virtual functions have neutral bodies (do nothing, return 0 or null) and names it once:
//
//   class WorldDialogs { public: virtual ~WorldDialogs() = default; virtual void OpenNewWorld(double) {} };
//   inline const bool kWorldDialogsSeam = SeamRegistry::Declare<WorldDialogs>("WorldDialogs");
//
// and calls Seam<WorldDialogs>::Get().OpenNewWorld(cost). The upper folder implements it
// and installs one object at start-up: Seam<WorldDialogs>::Install(&mine). Until then (and
// in tests of the lower folder alone) Get() answers with the neutral bodies. The installed
// object is not owned and must outlive its installation; a reset uninstalls every seam.
//
// SeamRegistry lists every declared seam, so a test of the real start-up can assert that
// none was left uninstalled.

#include <string>
#include <vector>

#include "platform/GlobalReset.h"

class SeamRegistry {
public:
    struct Entry {
        std::string name;
        bool (*installed)();
    };
    template <class Interface>
    static bool Declare(const char* name);
    static const std::vector<Entry>& All();
    // Names of the declared seams with nothing installed.
    static std::vector<std::string> Missing();

private:
    static std::vector<Entry>& Entries();
};

template <class Interface>
class Seam {
public:
    static Interface& Get() { return sInstalled ? *sInstalled : Neutral(); }
    static void Install(Interface* impl) {
        sInstalled = impl;
        platform::GlobalReset::Register(platform::ResetPhase::Services, &sInstalled, [] { sInstalled = nullptr; });
    }
    static bool IsInstalled() { return sInstalled != nullptr; }
    static Interface* Installed() { return sInstalled; }

private:
    static Interface& Neutral() {
        static Interface neutral;
        return neutral;
    }
    static inline Interface* sInstalled = nullptr;
};

template <class Interface>
bool SeamRegistry::Declare(const char* name) {
    for (const Entry& e : Entries())
        if (e.name == name) return true;
    Entries().push_back({name, &Seam<Interface>::IsInstalled});
    return true;
}
