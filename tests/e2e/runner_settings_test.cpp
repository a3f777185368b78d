// The settings path is whatever the player typed: pellavo plays on, says why in one line, and
// leaves what is there as it was.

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

}  // namespace
