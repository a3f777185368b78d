// Every file the program writes, against whatever is at its path: only a regular file, or
// nothing, is ever replaced; anything planted at a temporary name is left alone; a write that
// fails says why.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// A twin of the null device, made in the test's own folder; false where nodes cannot be made.
bool makeNullTwin(const fs::path& at) { return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }

// Binding a Unix socket creates its file at `at`. The path and its closing null have to fit into
// sun_path, so a long temporary folder makes this return false and the case is left out.
bool makeSocket(const fs::path& at) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (at.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, at.c_str());
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);  // the socket file stays
    return bound;
}

// The suffix is added to the whole name, extension included: settings.xml gives settings.xml.tmp.
// The cases plant their link or FIFO there.
fs::path temporaryName(const fs::path& target) { return target.string() + ".tmp"; }

// One of the program's writers, pointed at `target`.
struct Writer {
    std::string name;
    std::string file;  // the target's name in its folder
    std::function<PellavoLaunch(const RunFolder&, const fs::path& target)> launch;
    // Any status in the set passes; the words on stderr are checked separately.
    std::set<int> refusedStatus;  // when something at the target is refused
    std::set<int> failedStatus;   // when the disk fails the write
    // The target holds what this writer writes.
    std::function<bool(const fs::path& target)> written;
};

// The script goes into the run's own folder, not the target's, so the target's folder holds only
// what the case and the writer put there. No settings path is set here; callers pass one in
// `extra`.
PellavoLaunch headless(const RunFolder& folder, const std::string& script, std::vector<std::string> extra) {
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--script", folder.write("script.txt", script).string()};
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    return launch;
}

std::vector<Writer> writers() {
    return {
        {.name = "settings",
         .file = "settings.xml",
         .launch = [](const RunFolder& f, const fs::path& target) {
             // --mute is remembered at launch.
             return headless(f, "wait 0.1\n", {"--mute", "--settings", target.string()});
         },
         .refusedStatus = {0},  // play goes on, the settings kept in memory
         .failedStatus = {0},
         .written = [](const fs::path& t) { return fileBytes(t).find("\"desktopMute\" value=\"1\"") != std::string::npos; }},
        {.name = "screenshot",
         .file = "shot.png",
         .launch = [](const RunFolder& f, const fs::path& target) {
             // The target is named inside the script, while the settings go beside the script, out
             // of the way of a case that spoils the target's folder.
             return headless(f, "wait 0.1\nscreenshot " + target.string() + "\n",
                             {"--settings", (f / "settings.xml").string()});
         },
         .refusedStatus = {2},
         .failedStatus = {2},
         .written = [](const fs::path& t) { return pngSize(t).has_value(); }},
        {.name = "trace",
         .file = "trace.jsonl",
         .launch = [](const RunFolder& f, const fs::path& target) {
             return headless(f, "wait 0.1\n", {"--settings", (f / "settings.xml").string(), "--trace", target.string()});
         },
         .refusedStatus = {2},
         .failedStatus = {2},
         .written = [](const fs::path& t) {
             const auto events = readTrace(t);
             // An exit event at the end shows that the trace was written through to the end of the
             // run.
             return !events.empty() && events.back().type == "exit";
         }},
        {.name = "monkey script",
         .file = "monkey.txt",
         .launch = [](const RunFolder& f, const fs::path& target) {
             // Built by hand because `headless` would add a --script option.
             PellavoLaunch launch;
             launch.workDir = f.path();
             launch.args = {"--monkey", "40", "--seed", "3", "--settings", (f / "settings.xml").string(),
                            "--monkey-script", target.string()};
             return launch;
         },
         .refusedStatus = {2},
         .failedStatus = {2},
         .written = [](const fs::path& t) { return fileBytes(t).rfind("# pellavo --monkey 40", 0) == 0; }},
        {.name = "demo",
         .file = "01_launch.jsonl",  // the first playthrough's trace, in the demo's folder
         .launch = [](const RunFolder& f, const fs::path& target) {
             PellavoLaunch launch;
             launch.workDir = f.path();
             // The option takes a folder, so the target is only one of the files written there;
             // the check below also wants a screenshot beside it.
             launch.args = {"--demo", target.parent_path().string()};
             return launch;
         },
         .refusedStatus = {2},
         .failedStatus = {1, 2},  // a playthrough that could not be written, or no trace at all
         .written = [](const fs::path& t) {
             const auto events = readTrace(t);
             return !events.empty() && events.back().type == "exit" && pngSize(t.parent_path() / "01_splash.png");
         }},
    };
}

// Refused: what stands at the target stays and stderr names its kind. Written: the target is made
// even though its temporary name is taken. Failed: the write is attempted and stderr gives the
// system's reason.
enum class Outcome { Refused, Written, Failed };

// What the case puts in place; false when this machine cannot make it.
struct Place {
    fs::path folder;  // the target's folder
    fs::path target;
    // Points at the test's own launch, so that a case can change the run as well as the folder.
    PellavoLaunch* launch;
};

struct OutputCase {
    std::string name;
    // Runs after the launch is built and before the program starts.
    std::function<bool(const Place&)> make;
    Outcome outcome;
    // Left empty for the written cases, whose stderr is not searched.
    std::string words;  // what stderr says (with the kind, for a refusal)
};

std::vector<OutputCase> outputCases() {
    return {
        {"a device", [](const Place& p) { return makeNullTwin(p.target); }, Outcome::Refused, "a character device, not a file"},
        {"a FIFO", [](const Place& p) { return ::mkfifo(p.target.c_str(), 0644) == 0; }, Outcome::Refused, "a FIFO, not a file"},
        {"a socket", [](const Place& p) { return makeSocket(p.target); }, Outcome::Refused, "a socket, not a file"},
        {"a folder", [](const Place& p) { return fs::create_directory(p.target); }, Outcome::Refused, "a folder, not a file"},
        {"a link to a device",
         [](const Place& p) {
             // Making a device node usually needs root, so without it this case and the plain
             // device are left out.
             if (!makeNullTwin(p.folder.parent_path() / "null-twin")) return false;
             fs::create_symlink(p.folder.parent_path() / "null-twin", p.target);
             return true;
         },
         Outcome::Refused, "a character device, not a file"},
        {"a link planted at the temporary name",
         [](const Place& p) {
             // The victim lies outside the target's folder; its text changes if the program ever
             // writes through the planted link.
             std::ofstream(p.folder.parent_path() / "victim") << "not yours";
             fs::create_symlink(p.folder.parent_path() / "victim", temporaryName(p.target));
             return true;
         },
         Outcome::Written, ""},
        {"a FIFO planted at the temporary name",
         [](const Place& p) { return ::mkfifo(temporaryName(p.target).c_str(), 0644) == 0; }, Outcome::Written, ""},
        {"a full disk",
         [](const Place& p) {
             // In bytes, and small enough for each writer's output to pass it. Only the child is
             // limited, so the test's own files are unaffected.
             p.launch->fileSizeLimit = 64;
             return true;
         },
         Outcome::Failed, "File too large"},
        {"a read-only folder",
         [](const Place& p) {
             // The folder can still be listed and entered, but nothing can be created, renamed or
             // removed in it.
             fs::permissions(p.folder, fs::perms::owner_read | fs::perms::owner_exec);
             p.launch->withoutRootOverrides = true;
             return true;
         },
         Outcome::Failed, "Permission denied"},
    };
}

// Crosses five writers with nine cases, 45 combinations at most. Each sets up the place, runs the
// program, compares the result with the case's outcome and then looks for leftovers.
TEST(RunnerOutputs, EveryWriterReplacesOnlyARegularFileAndSaysWhyNot) {
    for (const Writer& writer : writers()) {
        for (const OutputCase& c : outputCases()) {
            SCOPED_TRACE(writer.name + ", " + c.name);
            // A new folder for each combination, so that nothing planted for one case is met by
            // the next.
            RunFolder folder;
            const fs::path out = folder / "out";
            fs::create_directory(out);
            const fs::path target = out / writer.file;
            // Built before `make`, which may still alter it through the pointer in Place.
            PellavoLaunch launch = writer.launch(folder, target);
            // A writer that would block on a FIFO is stopped rather than hanging the suite.
            launch.wrapper = {"timeout", "-s", "KILL", "300"};
            if (!c.make({out, target, &launch})) {
                std::cout << "left out on this machine: " << writer.name << ", " << c.name << "\n";
                continue;
            }
            // lstat looks at a link itself, not at what it leads to, so a link replaced by a file
            // shows up too. Where the target does not exist yet this stays zeroed, and only the
            // refused cases use it.
            struct stat before {};
            (void)::lstat(target.c_str(), &before);
            const PellavoRun run = runPellavo(launch);
            // Write permission comes back before any way out of this round, so that the RunFolder
            // can delete what is inside.
            fs::permissions(out, fs::perms::owner_all);
            // The child ends with 125 before the program starts when the system refuses the size
            // limit or the dropping of capabilities.
            if (run.status == 125) {
                std::cout << "left out on this machine: " << writer.name << ", " << c.name << "\n";
                continue;
            }
            ASSERT_NE(run.status, 137) << "the run hung and was stopped";

            switch (c.outcome) {
                case Outcome::Refused: {
                    EXPECT_TRUE(writer.refusedStatus.count(run.status)) << run.status << "\n" << run.err;
                    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
                    struct stat after {};
                    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
                    // The mode holds the file type as well as the permissions, and st_rdev the
                    // device number, so a device swapped for a file or for another device is
                    // noticed.
                    EXPECT_EQ(after.st_mode, before.st_mode);
                    EXPECT_EQ(after.st_rdev, before.st_rdev);
                    break;
                }
                case Outcome::Written: {
                    EXPECT_EQ(run.status, 0) << run.err;
                    EXPECT_TRUE(writer.written(target)) << run.err;
                    const fs::path planted = temporaryName(target);
                    const auto type = fs::symlink_status(planted).type();
                    // symlink_status does not follow the link; following it would report the
                    // victim as a regular file.
                    EXPECT_TRUE(type == fs::file_type::symlink || type == fs::file_type::fifo) << planted;
                    // Only the link case makes a victim. In the FIFO case there is none, and
                    // fileBytes gives an empty string for a file it cannot open.
                    EXPECT_EQ(fileBytes(folder / "victim"), fs::exists(folder / "victim") ? "not yours" : "");
                    break;
                }
                case Outcome::Failed: {
                    EXPECT_TRUE(writer.failedStatus.count(run.status)) << run.status << "\n" << run.err;
                    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
                    break;
                }
            }
            // Nothing half-written is left beside the target.
            for (const auto& entry : fs::directory_iterator(out)) {
                const std::string name = entry.path().filename().string();
                // Matches ".tmp" anywhere in the name, so a temporary file with something after
                // the suffix is found as well.
                if (name.find(".tmp") == std::string::npos) continue;
                // The one leftover allowed is what the case itself planted, at exactly that name.
                EXPECT_TRUE(c.outcome == Outcome::Written && entry.path() == temporaryName(target)) << name;
            }
        }
    }
}

// An output that names one of the run's inputs, however it is spelt, is refused before
// anything is written, and the input is kept byte for byte: a trace or the monkey's script over
// the settings would empty them before they are read, a screenshot would put a picture in
// their place, and any of them over the script would destroy it. A settings file that is not
// there yet is told by its path: the trace would make it.
TEST(RunnerOutputs, AnOutputThatNamesAnInputIsRefusedAndTheInputKept) {
    struct Spelling {
        const char* what;
        bool needsTheFile;  // a hard link can be made only to a file that is there
        std::function<std::string(const RunFolder&, const fs::path& input)> spell;
    };
    const Spelling spellings[] = {
        {"its own name", false, [](const RunFolder&, const fs::path& in) { return in.string(); }},
        {"relative, with a dot", false, [](const RunFolder&, const fs::path& in) { return "./" + in.filename().string(); }},
        {"through a folder and back", false,
         [](const RunFolder& f, const fs::path& in) {
             fs::create_directory(f / "sub");
             return (f / "sub" / ".." / in.filename()).string();
         }},
        {"a link to it", false,
         [](const RunFolder& f, const fs::path& in) {
             fs::create_symlink(in, f / "link");
             return (f / "link").string();
         }},
        {"a hard link to it", true,
         [](const RunFolder& f, const fs::path& in) {
             fs::create_hard_link(in, f / "hard");
             return (f / "hard").string();
         }},
    };
    struct OverInput {
        const char* what;
        bool overTheSettings;  // else over the script
        // The options for a run whose output is `out`, and its script's text.
        std::function<std::vector<std::string>(const std::string& out)> args;
        std::function<std::string(const std::string& out)> script;
        std::string says;
    };
    const auto plainScript = [](const std::string&) { return std::string("wait 0.1\n"); };
    const auto shotScript = [](const std::string& out) { return "wait 0.1\nscreenshot " + out + "\n"; };
    const auto trace = [](const std::string& out) { return std::vector<std::string>{"--trace", out}; };
    const auto none = [](const std::string&) { return std::vector<std::string>{}; };
    const OverInput writers[] = {
        {"the trace over the settings", true, trace, plainScript, "cannot write the trace"},
        {"the trace over the script", false, trace, plainScript, "cannot write the trace"},
        {"a screenshot over the settings", true, none, shotScript, "line 2: cannot write the screenshot"},
        {"a screenshot over the script", false, none, shotScript, "line 2: cannot write the screenshot"},
        {"the monkey's script over the settings", true,
         [](const std::string& out) { return std::vector<std::string>{"--monkey", "40", "--monkey-script", out}; }, {},
         "cannot write the monkey's script"},
        {"the settings over the script", false,
         [](const std::string& out) { return std::vector<std::string>{"--settings", out}; }, plainScript,
         "is the script being played"},
    };
    const std::string kept = R"(<settings><int key="character" value="3"/></settings>)";
    for (const OverInput& writer : writers) {
        for (const Spelling& spelling : spellings) {
            for (const bool there : {true, false}) {
                if (!there && (!writer.overTheSettings || spelling.needsTheFile)) continue;
                SCOPED_TRACE(std::string(writer.what) + ", " + spelling.what + (there ? "" : ", not there yet"));
                RunFolder folder;
                const fs::path settings = folder / "settings.xml";
                const fs::path script = folder.write("script.txt", "wait 0.1\n");
                if (there) folder.write("settings.xml", kept);
                const fs::path input = writer.overTheSettings ? settings : script;
                const std::string out = spelling.spell(folder, input);
                const std::string scriptText = writer.script ? writer.script(out) : "";
                if (writer.script) std::ofstream(script, std::ios::trunc) << scriptText;  // the same file, a hard link kept

                PellavoLaunch launch;
                launch.workDir = folder.path();
                launch.args = {"--headless", "--settings", settings.string()};
                if (writer.script) launch.args.insert(launch.args.end(), {"--script", script.string()});
                const auto extra = writer.args(out);
                launch.args.insert(launch.args.end(), extra.begin(), extra.end());
                launch.wrapper = {"timeout", "-s", "KILL", "300"};
                const PellavoRun run = runPellavo(launch);

                EXPECT_EQ(run.status, 2) << run.err;
                EXPECT_NE(run.err.find(writer.says), std::string::npos) << run.err;
                if (writer.says != "is the script being played") {
                    const std::string named = writer.overTheSettings ? "it is the settings file" : "it is the script";
                    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
                }
                EXPECT_EQ(fileBytes(script), scriptText.empty() ? "wait 0.1\n" : scriptText);
                if (there) EXPECT_EQ(fileBytes(settings), kept);
                else EXPECT_FALSE(fs::exists(settings));
            }
        }
    }
}

// The demo's folder cannot be one of the playthroughs it plays.
TEST(RunnerOutputs, TheDemoFolderCannotBeAPlaythrough) {
    RunFolder folder;
    const fs::path playthrough = fs::path(PELLAVO_SOURCE_DIR) / "demo" / "01_launch.txt";
    const std::string before = fileBytes(playthrough);
    ASSERT_FALSE(before.empty());
    fs::create_symlink(playthrough, folder / "out");
    const PellavoRun run = runPellavo({.args = {"--demo", (folder / "out").string()}, .workDir = folder.path()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("it is the playthrough"), std::string::npos) << run.err;
    EXPECT_EQ(fileBytes(playthrough), before);
}

}  // namespace
