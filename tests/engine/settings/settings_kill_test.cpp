// A save cut short by kill -9, a hundred times over: the file always parses and never holds
// less than the last save that finished.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/file_settings_store.h"
#include "tests/engine/settings/settings_test_files.h"

namespace eng {
namespace {

using settings_test::everything;
using settings_test::namesIn;
using settings_test::problems;
using settings_test::TempFolder;

// Saves for ever in a child process, telling the pipe each value once its save has returned.
[[noreturn]] void saveForEver(const std::filesystem::path& file, int tell) {
    FileSettingsStore store(file, nullptr);
    for (int value = store.getInt("saves") + 1;; ++value) {
        store.setInt("saves", value);
        if (::write(tell, &value, sizeof value) != sizeof value) ::_exit(3);
    }
}

TEST(SettingsKillTest, AHundredKillsDuringSavesLoseAndBreakNothing) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.xml";
    std::mt19937 random(17);
    int lastDone = 0;
    for (int kill = 1; kill <= 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForEver(file, fds[1]);
        }
        ::close(fds[1]);
        // A few saves finish; the kill then lands wherever the next one has got to.
        const int saves = 1 + static_cast<int>(random() % 6);
        int value = 0;
        for (int done = 0; done < saves && ::read(fds[0], &value, sizeof value) == sizeof value; ++done)
            lastDone = value;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;
        // Saves that finished before the kill, still in the pipe.
        while (::read(fds[0], &value, sizeof value) == sizeof value) lastDone = value;
        ::close(fds[0]);

        RecordingLog log;
        const FileSettingsStore after(file, &log);
        ASSERT_EQ(problems(log).size(), 0u) << everything(log);
        const int saved = after.getInt("saves");
        ASSERT_GE(saved, lastDone);
        ASSERT_LE(saved, lastDone + 1);  // at most the one that finished as it was killed
        // One temporary may be left (the next save removes it), and the lock file stays.
        // Nothing was ever set aside.
        int temporaries = 0;
        for (const std::string& name : namesIn(folder.path())) {
            const bool temporary = name.rfind("settings.xml.tmp", 0) == 0;
            temporaries += temporary;
            ASSERT_TRUE(name == "settings.xml" || name == "settings.xml.lock" || temporary) << name;
        }
        ASSERT_LE(temporaries, 1);
    }
}

}  // namespace
}  // namespace eng
