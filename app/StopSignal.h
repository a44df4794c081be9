#pragma once
// SIGINT and SIGTERM ask a run to quit through the game's normal path (offline bookkeeping,
// save). The handler only notes the signal; each run looks at StopSignal() once a frame. A
// second signal while quitting ends the process at once, as the signal would have.

// Installs the handlers; call before anything else installs its own (SDL keeps ours).
void InstallStopSignals();
// The first stop signal received (SIGINT, SIGTERM), or 0.
int StopSignal();
// "SIGINT", "SIGTERM", or the number.
const char* StopSignalName(int signal);
