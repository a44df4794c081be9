// The command line as a newcomer meets it: every case gives its exit status and a first line
// that says what happened. Refused command lines and scripts stop before the game starts, so
// no save folder appears.
#include <sys/stat.h>

#include "tests/app/ProgramRun.h"

namespace {

// Runs the real program once per table row and compares its exit status, its first line of output
// and the file it leaves with what the row expects. SetUp writes the scripts that rows name
// through "{dir}", Fill puts the test's folder in their place, and Check gives every row a fresh
// save folder. The last test needs no table: it searches the two help texts for the words they
// must mention.
struct LineCase {
    const char* args;    // "{dir}" is the test's folder
    // Holds NAME=value settings as well as "-u NAME", which takes a variable away from the run.
    // Empty leaves the environment as Run sets it up.
    const char* env;     // extra environment of the run
    // In these tables 0 means the run did what was asked, 1 that a well-formed command line found
    // no display, and 2 that the command line or its script was refused.
    int status;
    const char* first;   // the first line of output, "{dir}" as above
    // Set where the rest of the line is not pinned down, such as the text after "stackworks " that
    // --version prints.
    bool prefix;         // `first` is only how the line begins
    // Relative to the test's folder and not passed through Fill, so it is written without "{dir}".
    // An empty string skips the check; it does not assert that the run left nothing.
    const char* makes;   // a file the run leaves behind ("" for none)
};

// Replaces every "{dir}", as a row may name the folder twice, once for --script and once for
// --screenshot. The search resumes behind the inserted path, so a folder name that itself held
// "{dir}" could not make the loop endless. The 5 is the length of "{dir}".
std::string Fill(std::string text, const std::string& dir) {
    for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
        text.replace(at, 5, dir);
    return text;
}

class CommandLineTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Write("good.txt", "wait 1\nquit\n");
        Write("bad3.txt", "wait 1\n# fine so far\nwait 1e12\n");
        Write("jump.txt", "jump 3\n");
        Write("clock.txt", "focus off\nclock +1e16\n");
        // A correct command on its own; it is refused only because its row asks for --headless.
        Write("shot.txt", "screenshot a.png\n");
        ASSERT_EQ(mkfifo((mDir / "fifo").c_str(), 0600), 0);  // nobody writes to it: reading would wait for ever
        // The file grows to 1048576 + 1 = 1048577 bytes, one more than the limit. Its first line
        // is a valid command, so the size is the reason the row expects for the refusal.
        fs::resize_file(Write("huge.txt", "wait 1\n"), (1u << 20) + 1);
    }

    // Taking the array by reference lets the compiler deduce N, so a table can gain or lose rows
    // without a count to keep in step.
    template <size_t N>
    void Check(const LineCase (&cases)[N]) {
        const std::string dir = mDir.string();
        for (const LineCase& c : cases) {
            SCOPED_TRACE(c.args);
            // The folder left by the row before would make the "stopped before the game started"
            // check fail and could let a `makes` check pass on an old file. Removing a folder that
            // does not exist is no error.
            fs::remove_all(mDir / "save");
            // The row's own arguments come last on purpose: a row such as "--frames" then ends the
            // command line and really lacks its value. With --save-dir behind it, another word
            // would follow the option.
            const RunResult run = Run("--save-dir " + dir + "/save " + Fill(c.args, dir), c.env);
            EXPECT_EQ(run.status, c.status) << run.err;
            const std::string first = Fill(c.first, dir);
            if (c.prefix) {
                // Searching backwards from position 0 can match only at the start, so a result of
                // 0 means "begins with" and text found further in does not count.
                EXPECT_EQ(run.FirstLine().rfind(first, 0), 0u) << run.FirstLine();
            } else {
                EXPECT_EQ(run.FirstLine(), first);
            }
            // A refusal must be a single line on the error stream, so a stray log line or a second
            // message fails the row even when the first line is right.
            if (c.status != 0) {
                EXPECT_EQ(Lines(run.err).size(), 1u) << "one line, nothing else: " << run.err;
                EXPECT_FALSE(fs::exists(mDir / "save")) << "stopped before the game started";
            }
            if (*c.makes) {
                EXPECT_TRUE(fs::exists(mDir / c.makes)) << c.makes;
            }
        }
    }
};

TEST_F(CommandLineTest, HelpAndHeadlessRunsStartAsAsked) {
    // The first row expects its warning ahead of the "[info] Headless run" line that the other
    // headless rows start with. A cap out of range still ends in status 0, unlike the unreadable
    // "fill=lots" in the bad-value table, which gives status 2.
    const LineCase cases[] = {
        // A cap out of range is refused and its default used; the game runs, and the network
        // keeps its counts beside the save.
        {"--ads inter-gap=-5 --headless --frames 1", "", 0,
         "[warning] --ads: inter-gap=-5 refused (0 to 86400 seconds); using the default 180", false,
         "save/ad-network.txt"},
        {"--help", "", 0, "Stackworks ", true, ""},
        {"--help-script", "", 0, "Stackworks UI scripts (stackworks --script FILE)", false, ""},
        {"--version", "", 0, "stackworks ", true, ""},
        {"--headless --frames 5", "", 0, "[info] Headless run, data folder {dir}/save", false, "save/save.db"},
        {"--headless --script {dir}/good.txt", "", 0, "[info] Headless run, data folder {dir}/save", false,
         "save/save.db"},
    };
    Check(cases);
}

TEST_F(CommandLineTest, WindowRunsNeedADisplayOrAskForOffscreen) {
    // Each row fixes the video setup through its environment, so the outcome does not hang on
    // whether the machine running the tests has a display.
    const LineCase cases[] = {
        // Without --frames a screenshot run renders 60 frames, saves the picture and quits.
        {"--screenshot {dir}/shot.png", "SDL_VIDEODRIVER=offscreen", 0, "[info] Window open: 450x800 on offscreen",
         true, "shot.png"},
        // No display and no driver asked for: one line that says what to do instead.
        {"--frames 1", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 1,
         "stackworks: No display (neither DISPLAY nor WAYLAND_DISPLAY is set): run with --headless, or set "
         "SDL_VIDEODRIVER=offscreen to draw without a display, or start it under xvfb-run",
         false, ""},
    };
    Check(cases);
}

// A bad script is refused at once, with the line, before the game starts.
TEST_F(CommandLineTest, ScriptsAreCheckedWholeBeforeTheGameStarts) {
    // The rows go from paths that are no regular file, through size and content, to options that
    // do not go together. The last two use sound values, and one of them a valid script, so only
    // the combination can be the cause.
    const LineCase cases[] = {
        {"--headless --script {dir}/missing.txt", "", 2,
         "stackworks: script {dir}/missing.txt: cannot be read (No such file or directory)", false, ""},
        {"--headless --script {dir}", "", 2, "stackworks: script {dir}: is a folder, not a regular file", false, ""},
        // Endless, hanging or huge inputs are refused before a byte is read.
        {"--headless --script {dir}/fifo", "", 2, "stackworks: script {dir}/fifo: is a pipe, not a regular file", false,
         ""},
        {"--headless --script /dev/zero", "", 2, "stackworks: script /dev/zero: is a device, not a regular file", false,
         ""},
        {"--headless --script {dir}/huge.txt", "", 2,
         "stackworks: script {dir}/huge.txt: is 1048577 bytes, more than the 1 MB allowed", false, ""},
        {"--headless --script {dir}/bad3.txt", "", 2,
         "stackworks: script {dir}/bad3.txt line 3: wait: 1e12 is out of range (0 to 2592000 seconds)", false, ""},
        {"--headless --script {dir}/jump.txt", "", 2,
         "stackworks: script {dir}/jump.txt line 1: unknown command 'jump' (stackworks --help-script lists them)",
         false, ""},
        {"--headless --script {dir}/clock.txt", "", 2,
         "stackworks: script {dir}/clock.txt line 2: clock: +1e16 is out of range (-3153600000 to 3153600000 "
         "seconds)",
         false, ""},
        {"--headless --script {dir}/shot.txt", "", 2,
         "stackworks: script {dir}/shot.txt line 1: screenshot needs a window run, not --headless "
         "(SDL_VIDEODRIVER=offscreen draws without a display)",
         false, ""},
        {"--headless --screenshot {dir}/a.png", "", 2,
         "stackworks: --screenshot needs a window run, not --headless (SDL_VIDEODRIVER=offscreen draws without a "
         "display)",
         false, ""},
        {"--script {dir}/good.txt --screenshot {dir}/a.png", "", 2,
         "stackworks: --screenshot cannot be combined with --script; use the script's screenshot command", false, ""},
    };
    Check(cases);
}

TEST_F(CommandLineTest, BadOptionsAndValuesAreOneLineAndStatusTwo) {
    // Several rows sit right at a limit: 4294967296 is one past the largest seed, and 0 is the
    // first value below the positive ones that --frames and --fps take. "10x10" has the form of a
    // size but is too small, while "wide" has no such form; both get the same message.
    const LineCase cases[] = {
        {"--bogus", "", 2, "stackworks: unknown option '--bogus' (see --help)", false, ""},
        {"--frames", "", 2, "stackworks: --frames needs a value", false, ""},
        {"--frames 0", "", 2, "stackworks: --frames: '0' is not a positive whole number", false, ""},
        {"--frames ten", "", 2, "stackworks: --frames: 'ten' is not a positive whole number", false, ""},
        {"--seconds -1", "", 2, "stackworks: --seconds: '-1' is not a positive number", false, ""},
        {"--fps 0", "", 2, "stackworks: --fps: '0' is not a positive number", false, ""},
        {"--clock yesterday", "", 2,
         "stackworks: --clock: 'yesterday' is not a Unix time in seconds (0..253402300799)", false, ""},
        {"--save-dir", "", 2, "stackworks: --save-dir needs a value", false, ""},
        {"--ads fill=lots --headless --frames 1", "", 2, "stackworks: --ads: bad value for ad setting fill: \"lots\"",
         false, ""},
        {"--window 10x10", "", 2,
         "stackworks: --window: '10x10' is not a size like 450x800 (at least 180x320)", false, ""},
        {"--window wide", "", 2, "stackworks: --window: 'wide' is not a size like 450x800 (at least 180x320)", false,
         ""},
        {"--script", "", 2, "stackworks: --script needs a value", false, ""},
        {"--seed -1", "", 2, "stackworks: --seed: '-1' is not a whole number from 0 to 4294967295", false, ""},
        {"--seed 4294967296", "", 2, "stackworks: --seed: '4294967296' is not a whole number from 0 to 4294967295",
         false, ""},
        {"--screenshot", "", 2, "stackworks: --screenshot needs a value", false, ""},
    };
    Check(cases);
}

TEST_F(CommandLineTest, HelpListsEveryOptionAndTheScriptLanguage) {
    const RunResult run = Run("--help");
    EXPECT_EQ(run.status, 0);
    // Looks for fragments instead of comparing the whole text, so the wording may change but no
    // listed option or default may drop out. "inter-gap=180" is the same default that the refused
    // -5 falls back to in the first table.
    for (const char* option : {"--help", "--help-script", "--version", "--headless", "--frames", "--seconds", "--fps",
                               "--realtime", "--save-dir", "--log", "--debug", "--clock", "--seed", "--ads", "--window",
                               "inter-per-hour=12", "inter-gap=180", "inter-after=300", "rewarded-per-hour=25",
                               "spins-per-day=5", "flying-per-day=20", "skips-per-day=5",
                               "--screenshot", "--script", "SDL_VIDEODRIVER=offscreen", "Exit status",
                               "--restore-backup", "--export-save", "--import-save"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
    // The script help is a separate text with its own option. The words cover the commands, their
    // "?" forms, the line logged for a skipped one and the 750 x 1334 size.
    const RunResult script = Run("--help-script");
    EXPECT_EQ(script.status, 0);
    for (const char* word : {"wait", "tap", "tap-screen", "hold", "drag", "focus", "clock", "screenshot", "quit",
                             "tap? WINDOW/PATH", "hold? WINDOW/PATH SECONDS", "tap-floor N", "tap-floor? N",
                             "script: skipped WINDOW/PATH (why)",
                             "750 x 1334"}) {
        EXPECT_NE(script.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
