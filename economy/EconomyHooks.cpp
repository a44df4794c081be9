/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "economy/EconomyHooks.h"

EconomyHooks& EconomyHooks::Get() {
    static EconomyHooks hooks;
    return hooks;
}
