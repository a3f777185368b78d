#include "engine/settings/settings_files.h"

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
    const std::string bytes("<a>\0\xff</a>", 8);
    writeFile(folder.path() / "file", bytes);
    std::filesystem::create_directory(folder.path() / "folder");

    const FileContents present = files.read(folder.path() / "file");
    ASSERT_TRUE(present.text);
    EXPECT_EQ(*present.text, bytes);

    const auto& root = folder.path();
    for (const auto& absent : {root / "nothing", root / "no" / "file", root / "file" / "inside"}) {
        SCOPED_TRACE(absent);
        const FileContents got = files.read(absent);
        EXPECT_FALSE(got.text);
        EXPECT_EQ(got.failure, ReadFailure::Absent);
    }

    const FileContents folderRead = files.read(folder.path() / "folder");
    EXPECT_FALSE(folderRead.text);
    EXPECT_EQ(folderRead.failure, ReadFailure::Unreadable);
    EXPECT_EQ(folderRead.reason, std::errc::is_a_directory);
}

TEST(DiskSettingsFilesTest, ReplaceOverwritesButMoveAsideNever) {
    const TempFolder folder;
    DiskSettingsFiles files;
    const auto target = folder.path() / "target";
    const auto temporary = folder.path() / "target.tmp";
    const auto aside = folder.path() / "target.old";
    writeFile(target, "old");

    ASSERT_FALSE(files.writeSynced(temporary, "new"));
    ASSERT_FALSE(files.replace(temporary, target));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(namesIn(folder.path()), (Names{"target"}));

    writeFile(aside, "kept");
    EXPECT_EQ(files.moveAside(target, aside), std::errc::file_exists);
    EXPECT_EQ(readFile(aside), "kept");
    EXPECT_EQ(readFile(target), "new");

    ASSERT_FALSE(files.remove(aside));
    ASSERT_FALSE(files.moveAside(target, aside));
    EXPECT_EQ(namesIn(folder.path()), (Names{"target.old"}));
    EXPECT_EQ(readFile(aside), "new");

    // Failures come back as errors, not exceptions.
    EXPECT_EQ(files.writeSynced(folder.path() / "no" / "file", "x"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(files.replace(temporary, target), std::errc::no_such_file_or_directory);
    EXPECT_EQ(files.createFolders(aside / "sub"), std::errc::not_a_directory);
}

}  // namespace
}  // namespace eng
