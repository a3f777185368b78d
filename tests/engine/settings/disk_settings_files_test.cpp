/*
 * Runs DiskSettingsFiles against real files, links, FIFOs and devices in a temporary folder:
 * reading, following links, taking the lock, replacing and moving aside. Each case builds its own
 * folder, calls one or two operations, then checks both the returned value and what is left on
 * disk. Failures are expected as values in the result, so the tests compare reasons and kinds. One
 * test goes through FileSettingsStore instead, because going on without a lock and reporting it
 * shows only in a whole save.
 */
#include "engine/settings/settings_files.h"
#include "engine/settings/file_settings_store.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/settings/settings_test_files.h"

namespace eng {
namespace {

using settings_test::namesIn;
using settings_test::readFile;
using settings_test::TempFolder;
using settings_test::writeFile;
using Names = std::vector<std::string>;

TEST(DiskSettingsFilesTest, ReadTellsAbsentFromUnreadable) {
    const TempFolder folder;
    DiskSettingsFiles files;
    // The explicit length keeps the zero byte in the string; built from the bare literal it would
    // end after "<a>". Together with 0xff it shows that reading neither stops at a zero nor checks
    // the encoding.
    const std::string bytes("<a>\0\xff</a>", 8);
    writeFile(folder.path() / "file", bytes);
    std::filesystem::create_directory(folder.path() / "folder");

    const FileContents present = files.read(folder.path() / "file");
    ASSERT_TRUE(present.text);
    EXPECT_EQ(*present.text, bytes);

    const auto& root = folder.path();
    // Three ways to be absent: no such name, no such parent folder, and a parent that is a regular
    // file. The system reports the last with a different error (not a directory), yet it must
    // count as Absent too.
    for (const auto& absent : {root / "nothing", root / "no" / "file", root / "file" / "inside"}) {
        SCOPED_TRACE(absent);
        const FileContents got = files.read(absent);
        EXPECT_FALSE(got.text);
        EXPECT_EQ(got.failure, ReadFailure::Absent);
    }

    const FileContents folderRead = files.read(folder.path() / "folder");
    EXPECT_FALSE(folderRead.text);
    EXPECT_EQ(folderRead.failure, ReadFailure::NotAFile);
    EXPECT_EQ(folderRead.kind, "a folder");
}

TEST(DiskSettingsFilesTest, ReadStopsAtTheSizeLimit) {
    const TempFolder folder;
    DiskSettingsFiles files;
    // The limit is inclusive: exactly kLargestSettingsFile bytes are read whole, and one byte more
    // gives TooLarge with no text, not a shortened one.
    writeFile(folder.path() / "largest", std::string(kLargestSettingsFile, 'x'));
    writeFile(folder.path() / "larger", std::string(kLargestSettingsFile + 1, 'x'));
    const FileContents largest = files.read(folder.path() / "largest");
    ASSERT_TRUE(largest.text);
    EXPECT_EQ(largest.text->size(), kLargestSettingsFile);
    const FileContents larger = files.read(folder.path() / "larger");
    EXPECT_FALSE(larger.text);
    EXPECT_EQ(larger.failure, ReadFailure::TooLarge);
    // An endless device (a twin of the zero device, where this user may make one) is not read
    // at all.
    const auto zero = folder.path() / "zero";
    // Making a device node normally needs root, so the check is skipped where mknod fails. Such a
    // device never reaches an end of file, so its type has to settle the matter.
    if (::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0) {
        const FileContents endless = files.read(zero);
        EXPECT_EQ(endless.failure, ReadFailure::NotAFile);
    }
}

TEST(DiskSettingsFilesTest, ResolveFollowsEveryLinkToItsEnd) {
    const TempFolder folder;
    DiskSettingsFiles files;
    const auto& root = folder.path();
    std::filesystem::create_directory(root / "real");
    writeFile(root / "real" / "file", "x");
    // A relative link counts from the folder that holds it, not from the working directory. The
    // next link points at this one, so resolving it takes two steps.
    std::filesystem::create_symlink("real/file", root / "relative");
    std::filesystem::create_symlink(root / "relative", root / "absolute-to-link");
    std::filesystem::create_symlink("nowhere/file", root / "dangling");
    std::filesystem::create_symlink("loop-b", root / "loop-a");
    std::filesystem::create_symlink("loop-a", root / "loop-b");

    EXPECT_EQ(files.resolve(root / "real" / "file"), root / "real" / "file");
    EXPECT_EQ(files.resolve(root / "relative"), root / "real" / "file");
    EXPECT_EQ(files.resolve(root / "absolute-to-link"), root / "real" / "file");
    // The end of a dangling link is the missing path itself, which tells a save where to create
    // the file.
    EXPECT_EQ(files.resolve(root / "dangling"), root / "nowhere" / "file");
    // A loop has no end, so the path asked for comes back unchanged. Reading it must give
    // Unreadable, not Absent, since something does exist there.
    EXPECT_EQ(files.resolve(root / "loop-a"), root / "loop-a");  // the read refuses it
    EXPECT_EQ(files.read(root / "loop-a").failure, ReadFailure::Unreadable);
}

// Under the lock no other save is writing: what killed saves left is removed, and nothing else.
TEST(DiskSettingsFilesTest, TheLockClearsOnlyWhatLostSavesLeft) {
    const TempFolder folder;
    DiskSettingsFiles files;
    const auto& root = folder.path();
    const auto target = root / "settings.xml";
    writeFile(target, "kept");
    writeFile(root / "settings.xml.tmp", "<settings><int key=\"charac");
    writeFile(root / "settings.xml.tmp-0123456789ab", "<settings>");
    writeFile(root / "elsewhere", "not ours");
    // This link and the FIFO below match the temporary name pattern but are not regular files, so
    // the clearing must pass over them.
    std::filesystem::create_symlink(root / "elsewhere", root / "settings.xml.tmp-link");
    ASSERT_EQ(::mkfifo((root / "settings.xml.tmp-fifo").c_str(), 0644), 0);
    writeFile(root / "other.xml.tmp", "another file's");

    WriteError error;
    {
        // The inner scope matters: the lock is let go at its closing brace, and the last line of
        // the test relies on that to take it again.
        const FileLock lock = files.lock(target, error, {});
        EXPECT_TRUE(lock.held()) << error.message();
        EXPECT_EQ(namesIn(root), (Names{"elsewhere", "other.xml.tmp", "settings.xml", "settings.xml.lock",
                                        "settings.xml.tmp-fifo", "settings.xml.tmp-link"}));
        // Held: another taker would wait.
        WriteError second;
        // This opens the lock file a second time, and flock treats a separate open file as another
        // holder even within one process.
        const FileLock other = FileLock::take(root / "settings.xml.lock", second);
        EXPECT_FALSE(other.held());
        EXPECT_NE(second.message().find("another program holds the lock"), std::string::npos) << second.message();
    }
    EXPECT_EQ(readFile(root / "elsewhere"), "not ours");
    EXPECT_TRUE(FileLock::take(root / "settings.xml.lock", error).held());
}

// Something planted where the lock file goes is left alone; the save goes on without the lock
// and says so once.
TEST(DiskSettingsFilesTest, ALockFileThatIsNoFileIsLeftAlone) {
    struct Plant {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. A failed ASSERT
        // inside one leaves only that lambda, not the test.
        void (*make)(const std::filesystem::path& at, const std::filesystem::path& elsewhere);
        std::filesystem::file_type type;
    };
    const Plant plants[] = {
        {"a FIFO", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo},
        {"a link", [](const auto& at, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, at); },
         std::filesystem::file_type::symlink},
        {"a folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); },
         std::filesystem::file_type::directory},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.what);
        const TempFolder folder;
        const auto file = folder.path() / "settings.xml";
        const auto lockFile = folder.path() / "settings.xml.lock";
        writeFile(folder.path() / "elsewhere", "not ours");
        plant.make(lockFile, folder.path() / "elsewhere");

        RecordingLog log;
        FileSettingsStore store(file, &log);
        store.setInt("character", 2);
        // The second save is what tests "once": both go on without the lock, but the log may hold
        // a single notice.
        store.setInt("character", 3);
        // A fresh store reads from disk, so 3 proves that the second save reached the file and not
        // just memory.
        EXPECT_EQ(FileSettingsStore(file, nullptr).getInt("character"), 3);
        // symlink_status looks at the link itself; status would follow it and report the regular
        // file behind it.
        EXPECT_EQ(std::filesystem::symlink_status(lockFile).type(), plant.type);
        EXPECT_EQ(readFile(folder.path() / "elsewhere"), "not ours");
        const auto said = settings_test::problemsMentioning(log, {"without a lock", "not a file"});
        EXPECT_EQ(said.size(), 1u) << settings_test::everything(log);
    }
}

TEST(DiskSettingsFilesTest, ReplaceOverwritesButMoveAsideNever) {
    const TempFolder folder;
    DiskSettingsFiles files;
    const auto target = folder.path() / "target";
    const auto aside = folder.path() / "target.old";
    writeFile(target, "old");

    ASSERT_TRUE(files.replaceWith(target, "new").ok());
    EXPECT_EQ(readFile(target), "new");
    // The target stands alone, so a finished replace leaves no temporary behind.
    EXPECT_EQ(namesIn(folder.path()), (Names{"target"}));

    writeFile(aside, "kept");
    // A plain POSIX rename would silently overwrite the earlier kept file. Here the move must fail
    // and leave both files as they were.
    EXPECT_EQ(files.moveAside(target, aside), std::errc::file_exists);
    EXPECT_EQ(readFile(aside), "kept");
    EXPECT_EQ(readFile(target), "new");

    std::filesystem::remove(aside);
    // An error code converts to false on success, hence ASSERT_FALSE for a move that worked.
    ASSERT_FALSE(files.moveAside(target, aside));
    EXPECT_EQ(namesIn(folder.path()), (Names{"target.old"}));
    EXPECT_EQ(readFile(aside), "new");

    // Failures come back as errors with the system's reason, not exceptions.
    const WriteError missing = files.replaceWith(folder.path() / "no" / "file", "x");
    EXPECT_EQ(missing.reason(), std::errc::no_such_file_or_directory);
    // The target is missing here because the move above took it away, so this check depends on
    // that order.
    EXPECT_EQ(files.moveAside(target, folder.path() / "elsewhere"), std::errc::no_such_file_or_directory);
    // "target.old" is a regular file by now, so no folder can be made beneath it.
    EXPECT_EQ(files.createFolders(aside / "sub"), std::errc::not_a_directory);
}

}  // namespace
}  // namespace eng
