// The settings path is whatever the player typed: pellavo plays on, says why in one line, and
// leaves what is there as it was.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

// Home comes up, play, and the picture choice is picked: "character" is written.
constexpr const char* kPlay = "wait 5\ntap 548 370\nwait 5\ntap 248 160\nwait 2\n";

// A twin of the device in `folder`, so a fault could never touch the machine's own; empty when
// this user may not make device nodes (the case is then left out).
std::string device(const RunFolder& folder, const char* name, unsigned minor) {
    const std::string twin = (folder / name).string();
    if (::mknod(twin.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) return twin;
    return {};
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(RunnerSettings, ADeviceOrFifoIsLeftAloneAndPlayGoesOn) {
    struct Case {
        const char* what;
        std::string path;  // "null" and "zero" are those devices, "FIFO" a FIFO in the run's folder
        const char* says;
    };
    const Case cases[] = {
        {"the null device", "null", "is a character device"},
        {"an endless device", "zero", "is a character device"},
        {"a FIFO nobody writes", "FIFO", "is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFolder folder;
        const std::string path = c.path == "FIFO"   ? (folder / "settings.xml").string()
                                 : c.path == "null" ? device(folder, "null", 3)
                                                    : device(folder, "zero", 5);
        if (path.empty()) continue;  // no device node may be made here
        if (c.path == "FIFO") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        }
        const fs::file_type before = fs::status(path).type();

        const PellavoRun run = runScript(folder, kPlay, {"--settings", path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(countOf(run.err, c.says), 1) << run.err;
        EXPECT_EQ(fs::status(path).type(), before);
        for (const char* left : {".tmp", ".corrupt-1", ".unreadable-1"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + left))) << left;
        const auto scenes = ofType(readTrace(folder / "trace.jsonl"), "scene");
        ASSERT_FALSE(scenes.empty());
        EXPECT_EQ(scenes.back().text("name"), "LoadingScreen");
        EXPECT_EQ(ofType(readTrace(folder / "trace.jsonl"), "setting").size(), 1u);
    }
}

// Another program holds the settings' lock (a game stuck in the middle of its save): the
// save at launch (--mute is remembered) gives up after a short wait and play goes on; TERM
// ends the run as ever; the change lands with the next save, here the last try as the game
// ends, when the lock was let go by then.
TEST(RunnerSettings, ALockHeldElsewhereStopsNeitherThePlayNorTheSignal) {
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go before the signal" : "held to the end");
        RunFolder folder;
        const fs::path settings = folder / "settings.xml";
        const fs::path trace = folder / "trace.jsonl";
        const int lock = ::open((folder / "settings.xml.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        int held = lock;

        PellavoLaunch launch = windowedScript(folder, "wait 3\ndump\nwait 100000\n");
        launch.allowDisplay = false;
        launch.args.insert(launch.args.begin(), {"--headless", "--mute"});
        bool dumped = false;
        launch.whileRunning = [&](pid_t pid) {
            // Three seconds of frames after the save that could not be made.
            dumped = awaitLine(trace, "\"type\":\"dump\"");
            if (letGo) {
                ::close(held);
                held = -1;
            }
            ::kill(pid, SIGTERM);
        };
        const PellavoRun run = runPellavo(launch);
        if (held >= 0) ::close(held);

        ASSERT_TRUE(dumped) << run.err;
        EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
        const auto events = readTrace(trace);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().type, "exit") << events.back().line;
        EXPECT_EQ(events.back().number("code"), 128 + SIGTERM);
        EXPECT_LT(events.back().t, 1000) << "ended long before its wait";
        int warnings = 0;
        for (const auto& e : ofType(events, "log"))
            if (e.text("text").find("holds the lock") != std::string::npos) {
                ++warnings;
                EXPECT_EQ(e.t, 0.0) << e.line;
            }
        EXPECT_EQ(warnings, 1) << fileBytes(trace);
        EXPECT_EQ(countOf(run.err, "holds the lock"), 1) << run.err;
        if (letGo) {
            EXPECT_NE(fileBytes(settings).find(R"("desktopMute" value="1")"), std::string::npos) << run.err;
        } else {
            EXPECT_FALSE(fs::exists(settings)) << "nothing is written without the lock";
            EXPECT_EQ(countOf(run.err, "the last changes are not saved"), 1) << run.err;
        }
    }
}

}  // namespace
