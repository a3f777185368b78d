// Bad input to the pellavo program: one clear message, exit status 2, nothing written.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// One rejected command line: the script and extra arguments to run with, and the words the refusal
// must contain. An empty script means that no script file is written and no --script is passed,
// which leaves the case free to bring its own or none.
struct BadRun {
    const char* what;
    std::string script;              // written to script.txt
    std::vector<std::string> args;   // "SCRIPT" is the script in the run's folder
    const char* message;             // a part of what stderr must say
};

// One word per case, for test names and listings.
std::string caseName(const BadRun& bad) {
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, and no name
    // twice, so "a key beyond an int" becomes a_key_beyond_an_int. Two descriptions that differ
    // just in punctuation would collide. The cast is there because isalnum is undefined for a
    // negative char.
    std::string name;
    for (const char c : std::string(bad.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRun; without it a failing case would be shown as raw bytes.
void PrintTo(const BadRun& bad, std::ostream* os) { *os << caseName(bad); }

const BadRun kBadRuns[] = {
    {"an unknown command", "wait 1\n\n# fine so far\njump 3 4\n", {}, "line 4: unknown command 'jump'"},
    {"a word for a number", "tap 10 ten\n", {}, "line 1: 'ten' is not a number"},
    {"a missing argument", "wait 0.5\nwait\n", {}, "line 2: wait takes"},
    {"an argument too many", "back 3\n", {}, "line 1: back takes nothing"},
    {"negative time", "drag 1 2 3 4 -1\n", {}, "line 1: drag takes seconds"},
    {"a wait longer than the clock can count", "wait 1\nwait 1e9\n", {}, "line 2: wait takes at most"},
    {"a wait just past the clock", "wait 35791395\n", {}, "line 1: wait takes at most"},
    {"a drag longer than the clock can count", "drag 1 2 3 4 1e300\n", {}, "line 1: drag takes at most"},
    {"an endless wait", "wait inf\n", {}, "line 1: 'inf' is not a number"},
    {"a wait of no number", "wait nan\n", {}, "line 1: 'nan' is not a number"},
    {"a number beyond a double", "wait 1e400\n", {}, "line 1: '1e400' is not a number"},
    {"a point far off the screen", "tap 1e300 5\n", {}, "line 1: '1e300' is too far off the screen"},
    {"a key that is no number", "key back\n", {}, "line 1: key takes a whole number"},
    {"a key that is no whole number", "key 6.5\n", {}, "line 1: key takes a whole number, not '6.5'"},
    {"a key beyond an int", "key 3e9\n", {}, "line 1: key takes a whole number"},
    {"a bad line after good ones", "wait 100\nscreenshot a.png\nquit now\n", {}, "line 3:"},
    {"an unknown option", "wait 1\n", {"--fullscreen"}, "unknown option '--fullscreen'"},
    {"a seed that is no number", "wait 1\n", {"--seed", "-3"}, "--seed takes a whole number"},
    {"a size without a height", "wait 1\n", {"--size", "640"}, "--size takes WIDTHxHEIGHT"},
    {"a zero size", "wait 1\n", {"--size", "0x480"}, "--size takes WIDTHxHEIGHT"},
    {"an option without its value", "wait 1\n", {"--assets"}, "--assets needs a value"},
    {"a script that is not there", "", {"--script", "no-such-script.txt"},
     "cannot read the script no-such-script.txt: No such file or directory"},
    {"a script that is a folder", "", {"--script", "."}, "cannot read the script .: it is a folder, not a file"},
    {"a monkey of no events", "", {"--monkey", "0"}, "--monkey takes a number of events"},
    {"a monkey with a script", "wait 1\n", {"--monkey", "10"}, "--monkey chooses its own events"},
    {"a monkey script without a monkey", "wait 1\n", {"--monkey-script", "m.txt"}, "--monkey-script goes with --monkey"},
    {"a demo with a trace of its own", "", {"--demo", "out"}, "it takes no --trace"},
    {"a second script", "wait 1\n", {"--script", "SCRIPT"}, "--script is given twice"},
};

class BadUsage : public ::testing::TestWithParam<BadRun> {};

// Runs one row of the table with a trace and a settings path in a fresh folder, so that a file
// appearing at either place shows the run got further than it may.
TEST_P(BadUsage, SaysWhatIsWrongAndWritesNothing) {
    const BadRun& bad = GetParam();
    RunFolder folder;
    const fs::path trace = folder / "trace.jsonl";
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--settings", (folder / "settings.xml").string(), "--trace", trace.string()};
    if (!bad.script.empty()) launch.args.insert(launch.args.end(), {"--script", folder.write("script.txt", bad.script).string()});
    // The case's own arguments come last, so that a lone --assets really ends the command line;
    // placed earlier, it could take the next option for its value.
    for (const std::string& arg : bad.args) launch.args.push_back(arg == "SCRIPT" ? (folder / "script.txt").string() : arg);

    const PellavoRun run = runPellavo(launch);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(trace)) << "the trace is created only once the run can start";
    EXPECT_FALSE(fs::exists(folder / "settings.xml"));
    // The case with a bad third line has a valid screenshot on its second. No picture means the
    // whole script is checked before its first line is played.
    EXPECT_FALSE(fs::exists(folder / "a.png"));
    // The folder named by the --demo case must not be made either.
    EXPECT_FALSE(fs::exists(folder / "out"));
}

INSTANTIATE_TEST_SUITE_P(Runner, BadUsage, ::testing::ValuesIn(kBadRuns),
                         [](const auto& test) { return caseName(test.param); });

// The missing settings file is the sign that the game had not started when the trace was refused.
TEST(RunnerOutputs, ATraceThatCannotBeCreatedStopsBeforeTheGameStarts) {
    RunFolder folder;
    const PellavoRun run =
        runScript(folder, "wait 1\n", {"--trace", (folder / "no-such-folder" / "trace.jsonl").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write the trace"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "settings.xml"));
}

TEST(RunnerOutputs, ATraceThatCannotBeWrittenIsBadUsageToo) {
    RunFolder folder;
    // The launch is built by hand from windowedScript because the size limit has to be set before
    // the program starts; clearing allowDisplay and adding --headless keep it off the screen.
    PellavoLaunch launch = windowedScript(folder, "wait 2\n");
    launch.allowDisplay = false;
    launch.args.insert(launch.args.begin(), "--headless");
    // The script has to produce more trace than this many bytes, or the limit is not reached and
    // the run ends with 0.
    launch.fileSizeLimit = 256;  // the disk fills up while the trace is written
    const PellavoRun run = runPellavo(launch);
    EXPECT_EQ(run.status, 2) << run.err;
    // The part in brackets is the system's own text for a write beyond the file size limit, so it
    // changes if the limit is imposed in another way.
    EXPECT_NE(run.err.find("the trace " + (folder / "trace.jsonl").string() + " could not be written in full (File too large)"),
              std::string::npos)
        << run.err;
}

// The run stops at the screenshot it cannot write, says which line, and leaves no part file.
TEST(RunnerOutputs, AScreenshotThatCannotBeWrittenStopsTheRunAtItsLine) {
    RunFolder folder;
    const PellavoRun run = runScript(folder, "wait 0.5\nscreenshot no-such-folder/shot.png\nwait 1\nscreenshot later.png\n");
    EXPECT_EQ(run.status, 2);
    // It says why: the folder is not there.
    EXPECT_NE(run.err.find("line 2: cannot write the screenshot no-such-folder/shot.png: cannot create a file in "
                           "no-such-folder (No such file or directory)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder / "later.png"));
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    const auto events = readTrace(folder / "trace.jsonl");
    ASSERT_FALSE(events.empty());
    // The trace is still closed with an exit event, which carries the same code as the process.
    // Its time is the 0.5 s of the first wait; had the run gone on to the next one, it would be
    // 1.500.
    EXPECT_EQ(events.back().line, R"({"t":0.500,"type":"exit","code":2})");
}

TEST(RunnerOutputs, HelpAndVersionGoToStandardOutput) {
    const PellavoRun help = runPellavo({.args = {"--help"}});
    EXPECT_EQ(help.status, 0);
    // A new player reads how to play first, then the options.
    const auto howToPlay = help.out.find("How to play");
    const auto usage = help.out.find("Usage: pellavo");
    ASSERT_NE(howToPlay, std::string::npos) << help.out;
    EXPECT_LT(howToPlay, usage);
    // A word that is absent fails here too: find then gives npos, which is not less than any
    // position.
    for (const char* control : {"mouse", "Esc", "Backspace", "M mutes", "F11"})
        EXPECT_LT(help.out.find(control), usage) << control;
    for (const char* flag : {"--headless", "--script", "--trace", "--assets", "--settings", "--seed", "--size",
                             "--mute", "--no-gate", "--demo", "--java-classpath", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    const PellavoRun version = runPellavo({.args = {"--version"}});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(version.out.rfind("pellavo ", 0), 0u) << version.out;
}

// A script read from standard input, the trace on standard output.
TEST(RunnerOutputs, DashMeansTheStandardStreams) {
    RunFolder folder;
    const PellavoRun run = runPellavo({.args = {"--headless", "--settings", (folder / "settings.xml").string(),
                                                "--script", "-", "--trace", "-"},
                                       .input = folder.write("s.txt", "wait 1.2\n")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The search begins after the time, so the moment Home appears is left open; the 1.2 s wait
    // just has to outlast the splash, which lasts about one second.
    EXPECT_NE(run.out.find(R"("type":"scene","name":"Home","fade":1.2})"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"({"t":1.200,"type":"exit","code":0})"), std::string::npos) << run.out;
}

// What an editor or a hand may put in a script is read as meant: a byte-order mark before the
// first line, and numbers written with a plus, for every command alike.
TEST(RunnerScripts, AByteOrderMarkAndPlusSignsAreReadAsMeant) {
    RunFolder folder;
    // The last hex escape ends at the w because that is no hex digit. A first command such as back
    // would be swallowed into the escape and need a split string literal.
    const PellavoRun run = runScript(folder, "\xEF\xBB\xBFwait 0.1\nkey +6\ntap +5 +5\nwait +0.1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto events = readTrace(folder / "trace.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, "exit");
    // Only the two waits move the clock, 0.1 + 0.1 s; the key and the tap take no time.
    EXPECT_NEAR(events.back().t, 0.2, 1e-9);
}

// Only a file or a pipe is read as a script, and only up to its limit: an endless device or a
// huge file is refused before anything is read.
TEST(RunnerScripts, ADeviceOrAHugeFileIsNoScript) {
    RunFolder folder;
    struct Case {
        const char* what;
        // Puts the file at the given path and returns false where the machine does not allow it,
        // as with mknod, which usually needs root rights.
        std::function<bool(const fs::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"an endless device (a twin of the zero device)",
         [](const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; },
         "it is a character device, not a file"},
        {"a file far past the limit",
         [](const fs::path& at) {
             std::ofstream(at) << "wait 1\n";
             // The file must exist before it can be resized, and the stream above is closed by the
             // end of its statement. The shift needs the wide type, since 1 << 32 does not fit a
             // 32-bit int; the result is 4 GB against the limit of 64 MB.
             fs::resize_file(at, std::uintmax_t{1} << 32);  // sparse: nothing is written
             return true;
         },
         "it is larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path script = folder / "script";
        // Both cases use the same path: a device left from the first would make the second write
        // into it instead of creating a file. Removing a path that does not exist is no error.
        fs::remove(script);
        if (!c.make(script)) {
            // A case that cannot be set up is named in the output and passed over, so a green test
            // may have covered just one of them.
            std::cout << "left out on this machine: " << c.what << "\n";
            continue;
        }
        PellavoLaunch launch;
        launch.workDir = folder.path();
        launch.args = {"--headless", "--settings", (folder / "settings.xml").string(), "--script", script.string()};
        const PellavoRun run = runPellavo(launch);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The refusal comes before the game has stored any settings.
        EXPECT_FALSE(fs::exists(folder / "settings.xml"));
    }
}

}  // namespace
