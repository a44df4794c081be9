/*
 * Handles command lines that work on the save instead of playing the game. IsSaveToolCommand spots
 * them; RunSaveToolCommand then parses the arguments on its own, accepting one tool and
 * --save-dir, and hands the work to the matching backends function. A bad line gives status 2
 * before any folder is resolved; otherwise the tool's result supplies the one line printed and the
 * exit status.
 */
#include "app/SaveToolsCommand.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "backends/store/SaveBackups.h"
#include "backends/store/SaveTools.h"
#include "backends/store/SqlitePrefsStore.h"
#include "platform/Log.h"

namespace {

bool IsTool(std::string_view arg) {
    return arg == "--restore-backup" || arg == "--export-save" || arg == "--import-save";
}

// Returns the status for a bad command line, so a caller can print and leave in one statement.
int BadLine(const std::string& what) {
    std::fprintf(stderr, "stackworks: %s\n", what.c_str());
    return 2;
}

}  // namespace

// Looks at every argument, because --save-dir may stand before the tool.
bool IsSaveToolCommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsTool(argv[i])) return true;
    }
    return false;
}

// Call only when IsSaveToolCommand is true: without a tool name, the last branch of the choice
// below would run an import.
int RunSaveToolCommand(int argc, char** argv) {
    std::string tool, file, saveDir;
    // 0 stands for no number given; valid numbers start at 1.
    int backup = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (IsTool(arg)) {
            if (!tool.empty()) return BadLine(std::string(arg) + " cannot be combined with " + tool);
            tool = arg;
            if (arg == "--restore-backup") {
                // The number is optional: the newest backup that passes the check by default.
                if (i + 1 < argc && argv[i + 1][0] != '-') {
                    // An argument starting with '-' is left for the next round as an option.
                    // Anything else must be a number, so an empty argument is refused by the size
                    // check, as is "10".
                    const std::string n = argv[++i];
                    if (n.size() != 1 || n[0] < '1' || n[0] > '0' + backends::kBackupsKept) {
                        return BadLine("--restore-backup: '" + n + "' is not a backup number (1 to " +
                                       std::to_string(backends::kBackupsKept) + ")");
                    }
                    // The single character becomes its value: '3' - '0' is 3. This and the check
                    // above work only while the number of backups kept is a single digit.
                    backup = n[0] - '0';
                }
            } else {
                if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return BadLine(std::string(arg) + " needs a file");
                file = argv[++i];
            }
        } else if (arg == "--save-dir") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) return BadLine("--save-dir needs a folder");
            // If the option is repeated, the last folder counts.
            saveDir = argv[++i];
        } else {
            return BadLine(std::string(arg) + " cannot be combined with " + (tool.empty() ? "the save tools" : tool));
        }
    }
    platform::Log::SetConsole(false);  // the one line below is the answer
    const std::string dataDir = backends::ResolveDataDir(saveDir);
    if (dataDir.empty()) {
        std::fprintf(stderr, "stackworks: no usable data folder (see --save-dir)\n");
        return 1;
    }
    backends::SaveToolResult result;
    if (tool == "--restore-backup") result = backends::RestoreBackup(dataDir, backup);
    else if (tool == "--export-save") result = backends::ExportSave(dataDir, file);
    else result = backends::ImportSave(dataDir, file);
    // Success goes to stdout and failure to stderr, so a calling script can tell them apart by
    // stream as well as by status.
    std::fprintf(result.status == 0 ? stdout : stderr, "%s\n", result.message.c_str());
    return result.status;
}

// The backup range is written out by hand here, while the parser checks against kBackupsKept, so a
// change to that constant needs a change to this text.
const char* SaveToolsHelp() {
    return "Save tools (each acts on the save and exits; --save-dir picks the folder):\n"
           "  --restore-backup [N]  replace the save with backup N (1 = newest of save.db.bak1..3;\n"
           "                      default: the newest one that passes the check)\n"
           "  --export-save FILE  write every entry of the save to FILE as portable text\n"
           "  --import-save FILE  replace the save with the entries of FILE, after checking all of it\n"
           "                      (a regular file of at most 16 MB; a replaced save is always kept\n"
           "                      beside it, never deleted)\n"
           "Each refuses while a game uses the same folder.\n";
}
