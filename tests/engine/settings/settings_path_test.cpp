// What the settings store does with whatever a player's --settings path turns out to be.
#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings/file_settings_store.h"
#include "tests/engine/settings/settings_test_files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using settings_test::everything;
using settings_test::FaultySettingsFiles;
using settings_test::namesIn;
using settings_test::problems;
using settings_test::readFile;
using settings_test::TempFolder;
using settings_test::writeFile;
using Names = std::vector<std::string>;

constexpr std::string_view kSaved = R"(<settings><int key="character" value="3"/></settings>)";

bool root() { return ::geteuid() == 0; }

// One case's folder, its settings path and the file seam the store uses.
struct Place {
    fs::path folder;
    fs::path path;
    FaultySettingsFiles& files;
    bool& cannotMake;  // set when this machine cannot make the case: it is left out
};

// A valid settings file of exactly `size` bytes, padded with a comment.
std::string settingsOfSize(std::size_t size) {
    std::string text(kSaved);
    text += "<!--";
    text += std::string(size - text.size() - 3, '-');
    text.resize(size - 3);
    text += "-->";
    return text;
}

void makeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);  // the socket file stays
}

struct PathCase {
    std::string_view name;
    std::function<void(const Place&)> make;
    // What the game reads for "character" at launch.
    int read;
    // A word of the first warning or error of the load and the save; empty: there are none.
    std::string_view problem;
    // What is at the path after a save, by its kind, and what the next launch reads there.
    fs::file_type typeAfter;
    int next;
    // Where the bytes first at the path (or at the link's target) are afterwards; empty: nowhere.
    std::string_view keptAt;
    // The folder's names afterwards.
    Names names;
};

TEST(SettingsPathTest, OnlyARegularFileIsReadMovedOrReplaced) {
    const auto regular = [](const Place& p) { writeFile(p.path, kSaved); };
    const PathCase cases[] = {
        {.name = "regular", .make = regular, .read = 3, .problem = {}, .typeAfter = fs::file_type::regular,
         .next = 5, .keptAt = {}, .names = {"settings.xml"}},
        {.name = "missing", .make = [](const Place&) {}, .read = 0, .problem = {},
         .typeAfter = fs::file_type::regular, .next = 5, .keptAt = {}, .names = {"settings.xml"}},
        {.name = "device",
         .make = [](const Place& p) {
             // A twin of the null device, made here where the system lets us.
             if (::mknod(p.path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) p.cannotMake = true;
         },
         .read = 0, .problem = "a character device", .typeAfter = fs::file_type::character, .next = 0,
         .keptAt = {}, .names = {"settings.xml"}},
        {.name = "FIFO", .make = [](const Place& p) { ASSERT_EQ(::mkfifo(p.path.c_str(), 0644), 0); }, .read = 0,
         .problem = "a FIFO", .typeAfter = fs::file_type::fifo, .next = 0, .keptAt = {}, .names = {"settings.xml"}},
        {.name = "socket", .make = [](const Place& p) { makeSocket(p.path); }, .read = 0, .problem = "a socket",
         .typeAfter = fs::file_type::socket, .next = 0, .keptAt = {}, .names = {"settings.xml"}},
        {.name = "directory", .make = [](const Place& p) { fs::create_directory(p.path); }, .read = 0,
         .problem = "a folder", .typeAfter = fs::file_type::directory, .next = 0, .keptAt = {},
         .names = {"settings.xml"}},
        {.name = "symlink to a file",
         .make = [](const Place& p) {
             writeFile(p.folder / "real.xml", kSaved);
             fs::create_symlink("real.xml", p.path);
         },
         .read = 3, .problem = {}, .typeAfter = fs::file_type::symlink, .next = 5, .keptAt = {},
         .names = {"real.xml", "settings.xml"}},
        {.name = "dangling symlink",
         .make = [](const Place& p) { fs::create_symlink(p.folder / "saves" / "real.xml", p.path); }, .read = 0,
         .problem = {}, .typeAfter = fs::file_type::symlink, .next = 5, .keptAt = {},
         .names = {"saves", "settings.xml"}},
        {.name = "symlink to a device",
         .make = [](const Place& p) {
             // A twin of the null device of our own: the machine's own is never touched.
             if (::mknod((p.folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                 p.cannotMake = true;
                 return;
             }
             fs::create_symlink("null", p.path);
         },
         .read = 0, .problem = "a character device", .typeAfter = fs::file_type::symlink, .next = 0, .keptAt = {},
         .names = {"null", "settings.xml"}},
        {.name = "1 MB exactly", .make = [](const Place& p) { writeFile(p.path, settingsOfSize(kLargestSettingsFile)); },
         .read = 3, .problem = {}, .typeAfter = fs::file_type::regular, .next = 5, .keptAt = {},
         .names = {"settings.xml"}},
        {.name = "too large",
         .make = [](const Place& p) { writeFile(p.path, settingsOfSize(kLargestSettingsFile + 1)); }, .read = 0,
         .problem = "too large", .typeAfter = fs::file_type::regular, .next = 5,
         .keptAt = "settings.xml.too-large-1", .names = {"settings.xml", "settings.xml.too-large-1"}},
        {.name = "unreadable",
         .make = [](const Place& p) {
             writeFile(p.path, kSaved);
             if (root()) p.files.unreadable = true;  // root reads anything
             else fs::permissions(p.path, fs::perms::none);
         },
         .read = 0, .problem = "cannot read", .typeAfter = fs::file_type::regular, .next = 5,
         .keptAt = "settings.xml.unreadable-1", .names = {"settings.xml", "settings.xml.unreadable-1"}},
        {.name = "read-only folder",
         .make = [](const Place& p) {
             writeFile(p.path, kSaved);
             if (root()) p.files.failWrite = std::make_error_code(std::errc::permission_denied);
             else fs::permissions(p.folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         .read = 3, .problem = "cannot save", .typeAfter = fs::file_type::regular, .next = 3,
         .keptAt = "settings.xml", .names = {"settings.xml"}},
        {.name = "full disk",
         .make = [](const Place& p) {
             writeFile(p.path, kSaved);
             p.files.failWrite = std::make_error_code(std::errc::no_space_on_device);
         },
         .read = 3, .problem = "cannot save", .typeAfter = fs::file_type::regular, .next = 3,
         .keptAt = "settings.xml", .names = {"settings.xml"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder own;
        FaultySettingsFiles files;
        bool cannotMake = false;
        const Place place{own.path(), own.path() / "settings.xml", files, cannotMake};
        c.make(place);
        if (cannotMake) {
            std::cout << "left out without root: " << c.name << "\n";
            continue;
        }
        const fs::path target = files.resolve(place.path);
        std::error_code ec;
        // Read past the rights a case took away, and give them back as they were.
        std::string original;
        if (fs::is_regular_file(target, ec)) {
            const fs::perms rights = fs::status(target).permissions();
            fs::permissions(target, rights | fs::perms::owner_read, ec);
            original = readFile(target);
            fs::permissions(target, rights, ec);
        }
        RecordingLog log;

        {
            FileSettingsStore store(place.path, &log, files);
            EXPECT_EQ(store.getInt("character"), c.read);
            store.setInt("character", 5);
            EXPECT_EQ(store.getInt("character"), 5);  // play goes on with it either way
        }
        files = FaultySettingsFiles{};
        fs::permissions(own.path(), fs::perms::owner_all);
        // Only what the case made is given its permissions back.
        const auto [inside, rest] = std::mismatch(own.path().begin(), own.path().end(), target.begin(), target.end());
        if (inside == own.path().end() && fs::exists(fs::symlink_status(place.path)))
            fs::permissions(target, fs::perms::owner_all, ec);
        // A file moved aside keeps the rights it was given (none, without root).
        for (const auto& entry : fs::directory_iterator(own.path()))
            if (entry.symlink_status().type() == fs::file_type::regular)
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);

        const auto lines = problems(log);
        if (c.problem.empty()) {
            EXPECT_EQ(lines.size(), 0u) << everything(log);
        } else {
            // The first says what is wrong; a second may say where the file was moved.
            ASSERT_GE(lines.size(), 1u) << everything(log);
            EXPECT_LE(lines.size(), 2u) << everything(log);
            EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
            for (const std::string& line : lines) EXPECT_NE(line.find(place.path.string()), std::string::npos) << line;
        }
        EXPECT_EQ(fs::symlink_status(place.path).type(), c.typeAfter);
        if (c.typeAfter == fs::file_type::symlink) {
            EXPECT_EQ(files.resolve(place.path), target);
        }
        if (!c.keptAt.empty()) {
            EXPECT_EQ(readFile(own.path() / c.keptAt), original);
        }
        // The lock file beside a saved file stays; it is no part of what each case shows.
        Names names = namesIn(own.path());
        std::erase_if(names, [](const std::string& n) { return n.ends_with(".lock"); });
        EXPECT_EQ(names, c.names);
        RecordingLog nextLog;
        EXPECT_EQ(FileSettingsStore(place.path, &nextLog, files).getInt("character"), c.next);
    }
}

}  // namespace
}  // namespace eng
