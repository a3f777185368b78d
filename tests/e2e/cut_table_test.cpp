// The pack's table of cut pictures, damaged every way a file from outside can be: each run
// ends normally, the table (or the one wrong line) is reported, and the play button is drawn
// and works, drawn as its file is where its line cannot be believed.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "tests/e2e/pellavo_process.h"
#include "tests/e2e/trace_queries.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(PELLAVO_SOURCE_DIR) / "assets" / "pack";
constexpr const char* kTable = "trim.tsv";

// Home is up with its play button at rest by 5 s; a tap on it leads to the picker.
constexpr const char* kScript = "wait 5\nscreenshot home.png\ntap 548 370\nwait 2\nquit\n";

// The pack with every file but `left` linked in.
void linkPack(const fs::path& dir, const std::string& left) {
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(kPack))
        if (entry.path().filename() != left) fs::create_symlink(entry.path(), dir / entry.path().filename());
}

std::string table() { return fileBytes(kPack / kTable); }

// The table with the play button's line replaced by `line`, or followed by it.
std::string withPlayLine(const std::string& line, bool keepTheOld = false) {
    std::string t = table();
    const auto at = t.find("\nh_play.png\t");
    const auto end = t.find('\n', at + 1);
    return t.substr(0, at + 1) + (keepTheOld ? t.substr(at + 1, end - at) : "") + line + "\n" + t.substr(end + 1);
}

struct Damaged {
    const char* name;
    std::function<void(const fs::path& table)> make;
    bool tableMissing;   // the table as a whole is one missing asset
    const char* logged;  // in the one log line about the table
};

void write(const fs::path& at, const std::string& text) { std::ofstream(at, std::ios::binary) << text; }

const Damaged kDamaged[] = {
    {"missing", [](const fs::path&) {}, true, "cannot be found"},
    {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, true, "is not a regular file"},
    {"a folder", [](const fs::path& at) { fs::create_directory(at); }, true, "is not a regular file"},
    // A twin of the zero device, made here: nothing in the machine's /dev is touched.
    {"an endless device",
     [](const fs::path& at) { ASSERT_EQ(::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 5)), 0); }, true,
     "is not a regular file"},
    {"a 1 GB file",
     [](const fs::path& at) {
         write(at, table());
         fs::resize_file(at, std::uintmax_t{1} << 30);  // sparse: nothing is written
     },
     true, "is larger than 1 MB"},
    {"empty", [](const fs::path& at) { write(at, ""); }, true, "is empty"},
    {"its header alone", [](const fs::path& at) { write(at, table().substr(0, table().find('\n') + 1)); }, true,
     "holds its header and no cut"},
    {"cut short", [](const fs::path& at) { write(at, table().substr(0, table().size() - 3)); }, true, "is cut short"},
    {"without its header", [](const fs::path& at) { write(at, table().substr(table().find('\n') + 1)); }, true,
     "does not start with its header line"},
    {"a full width that overflows",
     [](const fs::path& at) { write(at, withPlayLine("h_play.png\t-2147483648\t240\t4\t0\t232\t238")); }, false,
     "(h_play.png): its full size -2147483648 x 240 is not 1 to 8192 a side"},
    {"a full size past any picture's",
     [](const fs::path& at) { write(at, withPlayLine("h_play.png\t2000000000\t2000000000\t4\t0\t232\t238")); }, false,
     "(h_play.png): its full size 2000000000 x 2000000000 is not 1 to 8192 a side"},
    {"a cut outside its full size",
     [](const fs::path& at) { write(at, withPlayLine("h_play.png\t240\t240\t9\t0\t232\t238")); }, false,
     "(h_play.png): its cut 232 x 238 at 9, 0 lies outside its full size"},
    {"numbers past any integer",
     [](const fs::path& at) { write(at, withPlayLine("h_play.png\t240\t240\t99999999999999999999\t0\t232\t238")); },
     false, "(h_play.png): its left is no whole number"},
    {"a second line for the same picture",
     [](const fs::path& at) { write(at, withPlayLine("h_play.png\t240\t240\t0\t0\t232\t238", true)); }, false,
     "(h_play.png): names it again (first on line"},
};

struct Played {
    PellavoRun run;
    std::vector<TraceEvent> trace;
    eng::sdl::ImagePixels home;
};

Played play(const std::function<void(const fs::path&)>& damage, const std::string& left = kTable) {
    RunFolder folder;
    linkPack(folder / "assets", left);
    if (damage) damage(folder / "assets" / kTable);
    Played played{runScript(folder, kScript, {"--assets", (folder / "assets").string()}), {}, {}};
    played.trace = readTrace(folder / "trace.jsonl");
    if (const auto pixels = eng::sdl::readPixels(folder / "home.png")) played.home = *pixels;
    return played;
}

// How many pixels of the play button's box at rest differ between two screens of Home.
int differingInPlayButton(const eng::sdl::ImagePixels& a, const eng::sdl::ImagePixels& b) {
    int differing = 0;
    for (int y = 270 - 40; y < 270 + 40; ++y)
        for (int x = 548 - 40; x < 548 + 40; ++x) differing += a.at(x, y) != b.at(x, y);
    return differing;
}

TEST(CutTable, ADamagedTableIsReportedOnceAndEveryPictureIsDrawn) {
    // Home without its play button at all, to tell a drawn button from a vanished one.
    const Played without = play({}, "h_play.png");
    ASSERT_EQ(without.home.width, 1096);
    // And Home with a table that does not name the play button: it is drawn as its file is.
    const Played unlisted = play([](const fs::path& at) {
        std::string t = table();
        const auto line = t.find("\nh_play.png\t");
        write(at, t.erase(line + 1, t.find('\n', line + 1) - line));
    });
    ASSERT_EQ(unlisted.home.width, 1096);
    for (const Damaged& d : kDamaged) {
        SCOPED_TRACE(d.name);
        const Played played = play(d.make);
        EXPECT_EQ(played.run.status, 0) << played.run.err;
        ASSERT_FALSE(played.trace.empty());
        EXPECT_EQ(played.trace.back().type, "exit");

        std::vector<std::string> missing;
        for (const auto& e : ofType(played.trace, "missing-asset")) missing.push_back(e.text("file"));
        EXPECT_EQ(missing, d.tableMissing ? std::vector<std::string>{kTable} : std::vector<std::string>{});
        std::vector<std::string> aboutTheTable;
        for (const auto& e : ofType(played.trace, "log"))
            if (e.text("text").find(kTable) != std::string::npos) aboutTheTable.push_back(e.text("text"));
        ASSERT_EQ(aboutTheTable.size(), 1u);
        EXPECT_NE(aboutTheTable[0].find(d.logged), std::string::npos) << aboutTheTable[0];

        ASSERT_EQ(played.home.width, 1096);
        EXPECT_GT(differingInPlayButton(played.home, without.home), 80 * 80 / 2) << "the play button is drawn";
        if (!d.tableMissing) {
            EXPECT_TRUE(played.home.argb == unlisted.home.argb) << "drawn as its file is";
        }
        EXPECT_EQ(where(played.trace, "scene", "name", "ActivityPicker").size(), 1u) << "and its tap works";
    }
}

}  // namespace
