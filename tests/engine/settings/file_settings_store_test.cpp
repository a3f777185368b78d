/*
 * Checks that the settings store keeps its values on disk and never loses a file it could not use.
 * The constructor loads the file, getInt answers from memory, and each setInt tries to write the
 * whole set at once. A second store on the same path therefore shows what was really saved.
 * Corrupt files are moved aside on loading, unreadable ones only before the first save, and if
 * that move fails nothing is written over them. FaultySettingsFiles makes single steps fail on
 * demand, and the log is checked for what the player's side is told.
 */
#include "engine/settings/file_settings_store.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/engine/settings/settings_test_files.h"

namespace eng {
namespace {

using settings_test::FaultySettingsFiles;
using settings_test::namesIn;
using settings_test::problems;
using settings_test::problemsMentioning;
using settings_test::readFile;
using settings_test::TempFolder;
using settings_test::writeFile;
using settings_test::everything;
using Names = std::vector<std::string>;

// A well-formed file, for tests where the content is good but something else keeps it from being
// read.
constexpr std::string_view kSaved = R"(<settings><int key="character" value="3"/></settings>)";

class FileSettingsStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Initialised from folder, so it has to be declared after it.
    std::filesystem::path file = folder.path() / "settings.xml";
    RecordingLog log;
};

TEST_F(FileSettingsStoreTest, ValuesAreOnDiskAsSoonAsTheyAreSet) {
    // The folder does not exist yet; the store makes it.
    const auto nested = folder.path() / "saves" / "player" / "settings.xml";
    // Keys are free text. Markup characters, the newline, tab and carriage return must be escaped
    // in the file, because an XML parser turns raw ones in an attribute into spaces. An empty key
    // is valid, unlike a missing key attribute. INT_MIN and INT_MAX are the ends of the range.
    const std::vector<std::pair<std::string, int>> values = {
        {"character", 3},
        {"heighestLevel", 7},
        {"HighestLevel", -2},  // another key: case counts
        {"<a b=\"c\"> & 'd'\n\tend\r", INT_MIN},
        {"ääni ✓", INT_MAX},
        {"", 42},
        {"zero", 0},
    };
    FileSettingsStore first(nested, &log);
    first.setInt("character", 1);  // replaced below
    for (const auto& [key, value] : values) first.setInt(key, value);

    // A second store while the first is still open: nothing waits for a close or a flush.
    const FileSettingsStore second(nested, &log);
    for (const auto& [key, value] : values) EXPECT_EQ(second.getInt(key), value) << key;
    // A key that was never set reads as 0, and one that differs only in case is such a key.
    EXPECT_EQ(second.getInt("highestlevel"), 0);
    EXPECT_EQ(namesIn(nested.parent_path()), (Names{"settings.xml", "settings.xml.lock"}));  // no temporary left
    EXPECT_EQ(problems(log).size(), 0u) << everything(log);
}

TEST_F(FileSettingsStoreTest, ReadsAndWritesTheDocumentedFormat) {
    // Valid variations that the store would not have to produce itself: CRLF line ends, a comment,
    // single quotes, an escaped key and a separate closing tag.
    writeFile(file,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!-- edited by hand -->\r\n"
              "<settings>\r\n"
              "  <int key=\"character\" value=\"3\" />\r\n"
              "  <int key='a&amp;b' value=\"-12\"></int>\r\n"
              "</settings>\r\n");
    FileSettingsStore store(file, &log);
    EXPECT_EQ(store.getInt("character"), 3);
    EXPECT_EQ(store.getInt("a&b"), -12);
    EXPECT_EQ(problems(log).size(), 0u) << everything(log);

    store.setInt("highestLevel", 5);
    // Parsed here without the store, so that a mistake shared by its reader and writer cannot
    // hide.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str()));
    EXPECT_STREQ(doc.select_node("/settings/int[@key='highestLevel']/@value").attribute().value(), "5");
    // An entry that was only loaded, never set, must survive the rewrite, with its key escaped
    // again.
    EXPECT_STREQ(doc.select_node("/settings/int[@key='a&b']/@value").attribute().value(), "-12");
}

TEST_F(FileSettingsStoreTest, AMissingFileIsAnEmptyStore) {
    // A missing file and a missing folder are both the normal first start: values read as 0 and
    // nothing is logged.
    for (const auto& missing : {file, folder.path() / "no" / "such" / "folder" / "settings.xml"}) {
        SCOPED_TRACE(missing);
        const FileSettingsStore store(missing, &log);
        EXPECT_EQ(store.getInt("character"), 0);
        EXPECT_EQ(problems(log).size(), 0u) << everything(log);
        EXPECT_EQ(namesIn(folder.path()), Names{});  // loading alone writes nothing
    }
}

TEST_F(FileSettingsStoreTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    // One bad entry condemns the whole file: the store does not keep the good part or choose
    // between two values for a key. 2147483648 and -2147483649 are each one step outside a 32-bit
    // int, so they must be refused, not wrapped or clamped.
    const std::pair<std::string_view, std::string> cases[] = {
        {"empty", ""},
        {"not XML", "character=3\n"},
        {"cut off", R"(<settings><int key="character" value="3"/>)"},
        {"binary", std::string("\0\x01\xff<settings>", 13)},
        {"wrong root", R"(<prefs><int key="character" value="3"/></prefs>)"},
        {"two roots", R"(<settings/><settings><int key="character" value="3"/></settings>)"},
        {"a word", R"(<settings><int key="character" value="three"/></settings>)"},
        {"a fraction", R"(<settings><int key="character" value="3.5"/></settings>)"},
        {"above int", R"(<settings><int key="character" value="2147483648"/></settings>)"},
        {"below int", R"(<settings><int key="character" value="-2147483649"/></settings>)"},
        {"padded", R"(<settings><int key="character" value=" 3"/></settings>)"},
        {"empty value", R"(<settings><int key="character" value=""/></settings>)"},
        {"no key", R"(<settings><int value="3"/></settings>)"},
        {"no value", R"(<settings><int key="character"/></settings>)"},
        {"a key twice", R"(<settings><int key="character" value="3"/><int key="character" value="4"/></settings>)"},
        {"an unknown element", R"(<settings><int key="character" value="3"/><text key="name"/></settings>)"},
        {"an unknown attribute", R"(<settings><int key="character" value="3" unit="cm"/></settings>)"},
        {"loose text", "<settings>character 3</settings>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A folder for each case, so that the number in the moved file's name starts at 1 every
        // time.
        const TempFolder own;
        const auto path = own.path() / "settings.xml";
        const auto aside = own.path() / "settings.xml.corrupt-1";
        writeFile(path, text);
        RecordingLog caseLog;

        FileSettingsStore store(path, &caseLog);
        EXPECT_EQ(store.getInt("character"), 0);
        // The move happens on loading. There is no settings.xml until something is set, and no
        // lock file yet.
        EXPECT_EQ(namesIn(own.path()), (Names{"settings.xml.corrupt-1"}));
        // Moved, not rewritten: the copy has the same bytes, so its owner can still repair it.
        EXPECT_EQ(readFile(aside), text);
        EXPECT_EQ(problems(caseLog).size(), 1u) << everything(caseLog);
        EXPECT_EQ(problemsMentioning(caseLog, {path.string(), "corrupt", aside.string()}).size(), 1u)
            << everything(caseLog);

        // The new save goes to the original name and must leave the copy alone.
        store.setInt("character", 5);
        EXPECT_EQ(readFile(aside), text);
        EXPECT_EQ(FileSettingsStore(path, &caseLog).getInt("character"), 5);
    }
}

TEST_F(FileSettingsStoreTest, EveryCorruptFileKeepsItsOwnName) {
    // Number 1 is already in use, so the next corrupt file has to become number 2.
    writeFile(folder.path() / "settings.xml.corrupt-1", "from last week");
    writeFile(file, "<settings>");
    // This short-lived store moves "<settings>" to corrupt-2 and then saves a good file, which the
    // next line replaces with another corrupt one. Loading that gives corrupt-3.
    FileSettingsStore(file, &log).setInt("character", 2);
    writeFile(file, "<settings><int/></settings>");
    const FileSettingsStore store(file, &log);

    EXPECT_EQ(readFile(folder.path() / "settings.xml.corrupt-1"), "from last week");
    EXPECT_EQ(readFile(folder.path() / "settings.xml.corrupt-2"), "<settings>");
    EXPECT_EQ(readFile(folder.path() / "settings.xml.corrupt-3"), "<settings><int/></settings>");
    EXPECT_EQ(store.getInt("character"), 0);
}

TEST_F(FileSettingsStoreTest, AFailedSaveKeepsTheOldFileWhole) {
    struct Fault {
        std::string_view name;
        // A pointer to the member that holds the error, so one loop can fail a different step in
        // each case.
        std::error_code FaultySettingsFiles::*step;
        std::errc error;
    };
    const Fault faults[] = {
        {"the rename fails", &FaultySettingsFiles::failReplace, std::errc::io_error},
        {"the disk is full", &FaultySettingsFiles::failWrite, std::errc::no_space_on_device},
        {"the folder cannot be made", &FaultySettingsFiles::failFolders, std::errc::read_only_file_system},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        const TempFolder own;
        const auto path = own.path() / "settings.xml";
        RecordingLog caseLog;
        // Declared before the store, which goes on using this object: the faults set below reach a
        // store that already exists.
        FaultySettingsFiles files;
        FileSettingsStore store(path, &caseLog, files);
        // Saved while nothing fails, to have an old file that the failing saves could damage.
        store.setInt("character", 1);
        const std::string before = readFile(path);

        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // files.*(fault.step).
        files.*fault.step = std::make_error_code(fault.error);
        store.setInt("character", 2);
        store.setInt("highestLevel", 4);
        EXPECT_EQ(store.getInt("character"), 2);  // play goes on with the new value
        EXPECT_EQ(readFile(path), before);
        // The failed save also clears up after itself: only the lock file remains beside the
        // settings.
        EXPECT_EQ(namesIn(own.path()), (Names{"settings.xml", "settings.xml.lock"}));
        // One message for each of the two failed saves; unlike the missing lock, a lost save is
        // reported every time.
        EXPECT_EQ(problems(caseLog).size(), 2u) << everything(caseLog);
        const std::string reason = std::make_error_code(fault.error).message();
        EXPECT_EQ(problemsMentioning(caseLog, {path.string(), reason}).size(), 2u) << everything(caseLog);

        // Once the disk works again, setting the same value still saves everything.
        files.*fault.step = {};
        // Memory already holds 2, so skipping unchanged values here would leave the disk at 1. The
        // save writes every value, which also brings highestLevel 4 to disk.
        store.setInt("character", 2);
        const FileSettingsStore reloaded(path, &caseLog);
        EXPECT_EQ(reloaded.getInt("character"), 2);
        EXPECT_EQ(reloaded.getInt("highestLevel"), 4);
    }
}

TEST_F(FileSettingsStoreTest, AnUnreadableFileIsMovedAsideBeforeTheFirstSave) {
    writeFile(file, kSaved);
    FaultySettingsFiles files;
    // Set before the store is made, because the constructor does the reading.
    files.unreadable = true;
    FileSettingsStore store(file, &log, files);
    EXPECT_EQ(store.getInt("character"), 0);
    EXPECT_EQ(problemsMentioning(log, {file.string(), "cannot read"}).size(), 1u) << everything(log);
    // Unreadable does not mean damaged, and the trouble may pass, so loading alone does not move
    // the file.
    EXPECT_EQ(namesIn(folder.path()), (Names{"settings.xml"}));  // left alone until a save

    // The store never saw the old values, so saving over the file would lose them. It is moved
    // aside first, with its text intact.
    store.setInt("highestLevel", 2);
    EXPECT_EQ(readFile(folder.path() / "settings.xml.unreadable-1"), kSaved);
    EXPECT_EQ(problemsMentioning(log, {"settings.xml.unreadable-1"}).size(), 1u) << everything(log);
    const FileSettingsStore reloaded(file, &log);
    EXPECT_EQ(reloaded.getInt("highestLevel"), 2);
    // The old value 3 is not merged in; it stays in the file moved aside.
    EXPECT_EQ(reloaded.getInt("character"), 0);
}

TEST_F(FileSettingsStoreTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::pair<std::string_view, bool> cases[] = {{"corrupt", false}, {"unreadable", true}};
    for (const auto& [kind, unreadable] : cases) {
        SCOPED_TRACE(kind);
        const TempFolder own;
        const auto path = own.path() / "settings.xml";
        // The corrupt case is cut off inside a tag, while the unreadable one has good content that
        // the read refuses to give.
        const std::string original = unreadable ? std::string(kSaved) : "<settings><int key=\"character\"";
        writeFile(path, original);
        RecordingLog caseLog;
        FaultySettingsFiles files;
        files.unreadable = unreadable;
        files.failMoveAside = std::make_error_code(std::errc::permission_denied);

        FileSettingsStore store(path, &caseLog, files);
        store.setInt("character", 9);
        // The value still counts for this run, although it cannot be saved.
        EXPECT_EQ(store.getInt("character"), 9);
        // Keeping the original comes before saving: while it cannot be moved, the save is given
        // up.
        EXPECT_EQ(readFile(path), original);
        EXPECT_EQ(namesIn(own.path()), (Names{"settings.xml", "settings.xml.lock"}));
        EXPECT_NE(problemsMentioning(caseLog, {path.string(), "nothing is saved"}).size(), 0u) << everything(caseLog);

        // When the file can be moved at last, the same value is saved after all.
        files.failMoveAside = {};
        files.unreadable = false;
        // The same value again, yet it must start a new attempt at both the move and the save. The
        // copy's name still follows how the loading failed, even though the file can be read by
        // now.
        store.setInt("character", 9);
        const std::string aside = "settings.xml." + std::string(kind) + "-1";
        Names expected{"settings.xml", aside, "settings.xml.lock"};
        // The order depends on the case: "corrupt-1" sorts before "lock", "unreadable-1" after it.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(namesIn(own.path()), expected);
        EXPECT_EQ(readFile(own.path() / aside), original);
        EXPECT_EQ(FileSettingsStore(path, &caseLog).getInt("character"), 9);
    }
}

}  // namespace
}  // namespace eng
