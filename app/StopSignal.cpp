/*
 * Notes the first SIGINT or SIGTERM in a flag for the run to poll, and lets a second one end the
 * process through the default action.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace {

// A handler may portably write only such a type.
volatile std::sig_atomic_t gSignal = 0;

void OnStop(int signal) {
    if (gSignal != 0) {
        // Asked twice: stop waiting for the save.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gSignal = signal;
}

}  // namespace

void InstallStopSignals() {
    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
}

int StopSignal() { return gSignal; }

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}
