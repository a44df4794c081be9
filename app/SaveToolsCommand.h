#pragma once
// The save tools of the command line, for players who move machines or want an older save:
//   stackworks --restore-backup [N] [--save-dir DIR]
//   stackworks --export-save FILE   [--save-dir DIR]
//   stackworks --import-save FILE   [--save-dir DIR]
// Each acts on the save and exits without starting the game: 0 done, 1 refused or failed,
// 2 a bad command line. One line says what happened.

// True when argv asks for one of the save tools (so the game's own options do not apply).
bool IsSaveToolCommand(int argc, char** argv);
int RunSaveToolCommand(int argc, char** argv);
// The lines of --help for the save tools.
const char* SaveToolsHelp();
