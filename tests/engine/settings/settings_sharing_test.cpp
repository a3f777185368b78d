// Games that share one settings file, and a grown-up editing it while one runs: nobody's
// progress is lost and no save fails.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/file_lock.h"
#include "engine/settings/file_settings_store.h"
#include "tests/engine/settings/settings_test_files.h"

namespace eng {
namespace {

using settings_test::everything;
using settings_test::problems;
using settings_test::TempFolder;
using settings_test::writeFile;

constexpr int kSaves = 100;

// One game: saves its own keys again and again, then ends; exits with the number of problems
// it logged. A save that waited past the lock's bound (a disk slow to flush the others' saves)
// is no failure: its change goes with the next save, or when the game ends.
[[noreturn]] void playAndSave(const std::filesystem::path& file, const std::string& game) {
    RecordingLog log;
    {
        FileSettingsStore store(file, &log);
        for (int i = 1; i <= kSaves; ++i) {
            store.setInt(game, i);
            store.setInt(game + "-" + std::to_string(i % 7), i);
        }
    }
    std::size_t failures = 0;
    for (const std::string& problem : problems(log))
        if (problem.find("holds the lock") == std::string::npos) ++failures;
    if (failures) std::fputs(everything(log).c_str(), stderr);
    ::_exit(static_cast<int>(std::min<std::size_t>(failures, 100)));
}

TEST(SettingsSharingTest, TwoGamesSavingOneFileKeepEachOthersKeys) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.xml";
    const std::string games[] = {"first", "second", "third"};
    pid_t children[3];
    for (int g = 0; g < 3; ++g) {
        children[g] = ::fork();
        ASSERT_GE(children[g], 0);
        if (children[g] == 0) playAndSave(file, games[g]);
    }
    for (int g = 0; g < 3; ++g) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[g], &status, 0), children[g]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << games[g] << " logged problems: a save failed";
    }
    RecordingLog log;
    const FileSettingsStore after(file, &log);
    EXPECT_TRUE(problems(log).empty()) << everything(log);
    for (const std::string& game : games) {
        SCOPED_TRACE(game);
        EXPECT_EQ(after.getInt(game), kSaves);
        for (int k = 0; k < 7; ++k) {
            // The last i with i % 7 == k.
            const int last = kSaves - ((kSaves - k) % 7 + 7) % 7;
            EXPECT_EQ(after.getInt(game + "-" + std::to_string(k)), last) << k;
        }
    }
}

TEST(SettingsSharingTest, AGrownUpsEditWhileTheGameRunsIsKept) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.xml";
    RecordingLog log;
    FileSettingsStore game(file, &log);
    game.setInt("character", 1);
    game.setInt("highestLevel", 2);

    // A grown-up sets another level and adds a key; the game knows nothing of it yet.
    writeFile(file, R"(<settings><int key="character" value="1"/><int key="highestLevel" value="5"/>)"
                    R"(<int key="desktopMute" value="1"/></settings>)");
    game.setInt("character", 3);
    EXPECT_EQ(game.getInt("highestLevel"), 5);  // what the game holds now is what it wrote

    const FileSettingsStore reloaded(file, &log);
    EXPECT_EQ(reloaded.getInt("character"), 3);
    EXPECT_EQ(reloaded.getInt("highestLevel"), 5);
    EXPECT_EQ(reloaded.getInt("desktopMute"), 1);

    // A key the grown-up removed stays removed, unless the game changes it again.
    writeFile(file, R"(<settings><int key="character" value="3"/></settings>)");
    game.setInt("character", 4);
    EXPECT_EQ(FileSettingsStore(file, &log).getInt("highestLevel"), 0);
    EXPECT_TRUE(problems(log).empty()) << everything(log);
}

// What a save finds on disk is outside input too: a broken or huge edit is kept aside as at
// launch, and something that is no file is left alone.
TEST(SettingsSharingTest, AnEditThatCannotBeReadIsKeptAsideAtTheNextSave) {
    struct Edit {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* keptAs;  // empty: nothing is saved
        const char* said;
    };
    const Edit edits[] = {
        {"broken XML", [](const auto& f) { writeFile(f, "<settings><int key=\"character\""); }, "settings.xml.corrupt-1",
         "became corrupt"},
        {"too large", [](const auto& f) { writeFile(f, std::string(kLargestSettingsFile + 1, ' ')); },
         "settings.xml.too-large-1", "grew too large"},
        {"a FIFO",
         [](const auto& f) {
             std::filesystem::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         },
         "", "is now a FIFO"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        const TempFolder folder;
        const auto file = folder.path() / "settings.xml";
        RecordingLog log;
        FileSettingsStore game(file, &log);
        game.setInt("character", 1);
        edit.make(file);
        const std::string edited = std::filesystem::is_regular_file(file) ? settings_test::readFile(file) : "";
        game.setInt("highestLevel", 2);
        EXPECT_EQ(settings_test::problemsMentioning(log, {edit.said, file.string()}).size(), 1u) << everything(log);
        if (*edit.keptAs) {
            EXPECT_EQ(settings_test::readFile(folder.path() / edit.keptAs), edited);
            // What the game knew is saved again with its change: no progress is lost.
            const FileSettingsStore reloaded(file, nullptr);
            EXPECT_EQ(reloaded.getInt("highestLevel"), 2);
            EXPECT_EQ(reloaded.getInt("character"), 1);
        } else {
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
        }
        EXPECT_EQ(game.getInt("highestLevel"), 2);  // play goes on with it either way
    }
}

// Another game holding the lock far longer than a save takes (stuck, or stopped in a
// debugger): the game's save gives up after a short wait, keeps the change in memory and says
// so once; the next save after the lock is let go takes every waiting change along. The lock
// is held here through an open file of its own, which flock treats as another program.
TEST(SettingsSharingTest, ALockHeldElsewhereDelaysTheChangeToTheNextSave) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.xml";
    RecordingLog log;
    FileSettingsStore game(file, &log);
    std::optional<FileLock> other;
    WriteError error;
    other.emplace(FileLock::take(folder.path() / "settings.xml.lock", error));
    ASSERT_TRUE(other->held()) << error.message();

    game.setInt("character", 2);
    game.setInt("highestLevel", 4);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written without the lock";
    EXPECT_EQ(game.getInt("character"), 2);  // play goes on with it
    EXPECT_EQ(settings_test::problemsMentioning(log, {"holds the lock", file.string()}).size(), 1u) << everything(log);
    EXPECT_EQ(problems(log).size(), 1u) << everything(log);

    other.reset();
    game.setInt("desktopMute", 1);
    const FileSettingsStore reloaded(file, nullptr);
    EXPECT_EQ(reloaded.getInt("character"), 2);
    EXPECT_EQ(reloaded.getInt("highestLevel"), 4);
    EXPECT_EQ(reloaded.getInt("desktopMute"), 1);
    EXPECT_EQ(problems(log).size(), 1u) << everything(log);
}

// The last try is when the game's store goes: a change still waiting is saved then when the
// lock is free, and said to be lost when it is not.
TEST(SettingsSharingTest, AChangeStillWaitingIsSavedWhenTheStoreGoes) {
    for (const bool stillHeld : {false, true}) {
        SCOPED_TRACE(stillHeld ? "still held" : "let go");
        const TempFolder folder;
        const auto file = folder.path() / "settings.xml";
        RecordingLog log;
        std::optional<FileLock> other;
        {
            FileSettingsStore game(file, &log);
            WriteError error;
            other.emplace(FileLock::take(folder.path() / "settings.xml.lock", error));
            ASSERT_TRUE(other->held()) << error.message();
            game.setInt("character", 5);
            if (!stillHeld) other.reset();
        }
        EXPECT_EQ(FileSettingsStore(file, nullptr).getInt("character"), stillHeld ? 0 : 5);
        EXPECT_EQ(settings_test::problemsMentioning(log, {"not saved", file.string()}).size(), stillHeld ? 1u : 0u)
            << everything(log);
    }
}

// A stop request (a signal to the program) ends a wait for the lock at once, however long the
// wait was to be.
TEST(SettingsSharingTest, AStopRequestEndsTheWaitForTheLock) {
    const TempFolder folder;
    const auto lockFile = folder.path() / "settings.xml.lock";
    WriteError error;
    const FileLock other = FileLock::take(lockFile, error);
    ASSERT_TRUE(other.held()) << error.message();

    int asked = 0;
    WriteError refused;
    const FileLock mine =
        FileLock::take(lockFile, refused, {.longest = std::chrono::hours(1), .stopRequested = [&] { return ++asked == 3; }});
    EXPECT_FALSE(mine.held());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(refused.reason(), FileLock::heldElsewhere()) << refused.message();
}

}  // namespace
}  // namespace eng
