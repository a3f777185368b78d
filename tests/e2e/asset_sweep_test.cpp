// The asset sweep: each file of the manifest deleted, emptied, filled with garbage, made a
// picture whose header claims a huge size (a PNG, a JPEG whose frame header stands behind
// 128 KiB of comments, a 70-byte bitmap) or, for a picture, cut in half; then the playthrough
// that uses it played. The game must end normally with that one file reported missing and
// nothing else, and without the memory a huge picture would take.
//
// The suite sweeps a sample of the manifest; PELLAVO_ASSET_SWEEP=all sweeps every file
// (tools/asset_sweep.sh).

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/activities.h"
#include "tests/e2e/pellavo_process.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = PELLAVO_SOURCE_DIR;
const fs::path kPack = kSource / "assets" / "pack";

std::vector<std::string> manifestFiles() {
    std::vector<std::string> files;
    std::ifstream in(kSource / "assets" / "manifest.tsv");
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line))
        if (!line.empty()) files.push_back(line.substr(0, line.find('\t')));
    return files;
}

// Every file, or one in twenty (each kind of file among them) for the suite.
std::vector<std::string> sweptFiles() {
    const std::vector<std::string> all = manifestFiles();
    const char* which = std::getenv("PELLAVO_ASSET_SWEEP");
    if (which && std::string(which) == "all") return all;
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < all.size(); i += 20) sample.push_back(all[i]);
    for (const char* kind : {".mp3", ".plist", ".ttf", ".otf", ".jpg"}) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const std::string& f) { return f.ends_with(kind); });
        if (it != all.end() && std::find(sample.begin(), sample.end(), *it) == sample.end()) sample.push_back(*it);
    }
    return sample;
}

enum class Damage { Deleted, ZeroBytes, Garbage, HugePng, HugeJpeg, HugeBmp, CutInHalf };
const char* name(Damage d) {
    switch (d) {
        case Damage::Deleted: return "deleted";
        case Damage::ZeroBytes: return "zero bytes";
        case Damage::Garbage: return "garbage";
        case Damage::HugePng: return "a PNG claiming 100000 x 100000";
        case Damage::HugeJpeg: return "a JPEG claiming 30000 x 30000 behind two 64 KiB comments";
        case Damage::HugeBmp: return "a 70-byte bitmap claiming 20000 x 20000";
        case Damage::CutInHalf: return "cut in half";
    }
    return "";
}

// More than any playthrough needs with every picture, far less than a huge picture takes.
constexpr long kMostExtraKilobytes = 256 * 1024;

void appendBigEndian(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

// `data` as a zlib stream of one stored (uncompressed) block.
std::string stored(const std::string& data) {
    std::string z = "\x78\x01\x01";
    const auto n = static_cast<std::uint16_t>(data.size());
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += data;
    std::uint32_t a = 1, b = 0;
    for (const char c : data) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(z, (b << 16) | a);
    return z;
}

// A valid PNG header for a picture of 100000 x 100000 pixels, with hardly any data after it.
std::string hugePng() {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, 100000);
    appendBigEndian(header, 100000);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stored(std::string(64, '\0')));
    appendChunk(png, "IEND", "");
    return png;
}

std::string fileBytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One of our own JPEGs, its frame header made to claim 30000 x 30000 and two comment segments
// of 64 KiB put before it: everything after the header is a real picture's, so the decoder
// would go on to make room for all of it.
std::string hugeJpeg() {
    std::string jpeg = fileBytesOf(kPack / "splash.jpg");
    std::size_t at = 2;
    while (at + 9 < jpeg.size()) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) {
            jpeg.replace(at + 5, 4, std::string("\x75\x30\x75\x30", 4));  // height and width 30000
            break;
        }
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
    }
    const std::string comment = std::string("\xFF\xFE\xFF\xFF", 4) + std::string(65533, 'c');
    return jpeg.substr(0, 2) + comment + comment + jpeg.substr(2);
}

// A bitmap's file and info headers for 20000 x 20000 at 24 bits, and 16 bytes of its pixels.
std::string hugeBmp() {
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    std::string bmp = "BM" + le32(70) + le32(0) + le32(54);
    bmp += le32(40) + le32(20000) + le32(20000) + std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    return bmp + std::string(16, '\x7f');
}

bool isPicture(const std::string& file) {
    const std::string ext = fs::path(file).extension().string();
    return ext == ".png" || ext == ".PNG" || ext == ".jpg";
}

bool isSound(const std::string& file) { return fs::path(file).extension().string() == ".mp3"; }

std::string garbage() {
    std::string bytes = "<?xml this is no picture, no sound, no font and no particle file\n";
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 3000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes += static_cast<char>(x & 0xFF);
    }
    return bytes;
}

// The pack with one file damaged: links to every other file, the damaged one written anew.
void makeAssets(const fs::path& dir, const std::string& file, Damage damage) {
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(kPack))
        if (entry.path().filename() != file) fs::create_symlink(entry.path(), dir / entry.path().filename());
    std::ofstream out;
    switch (damage) {
        case Damage::Deleted: return;
        case Damage::ZeroBytes: out.open(dir / file, std::ios::binary); return;
        case Damage::Garbage: out.open(dir / file, std::ios::binary); out << garbage(); return;
        case Damage::HugePng: out.open(dir / file, std::ios::binary); out << hugePng(); return;
        case Damage::HugeJpeg: out.open(dir / file, std::ios::binary); out << hugeJpeg(); return;
        case Damage::HugeBmp: out.open(dir / file, std::ios::binary); out << hugeBmp(); return;
        case Damage::CutInHalf: {
            const std::string whole = fileBytesOf(kPack / file);
            out.open(dir / file, std::ios::binary);
            out << whole.substr(0, whole.size() / 2);
            return;
        }
    }
}

std::vector<fs::path> playthroughs() {
    std::vector<fs::path> all;
    for (const auto& e : fs::directory_iterator(kSource / "demo"))
        if (e.path().extension() == ".txt") all.push_back(e.path());
    std::sort(all.begin(), all.end());
    return all;
}

// Whether `file` is one of an activity's assets: a name, or a prefix ending in '*'.
bool namedBy(std::string_view pattern, const std::string& file) {
    if (!pattern.empty() && pattern.back() == '*') return file.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return file == pattern;
}

// The playthroughs to try for a file: those of the activities that name it first, then every
// other.
std::vector<fs::path> playthroughsFor(const std::string& file) {
    std::vector<std::string> hints;
    for (const ActivityDef& activity : activities())
        for (std::string_view pattern : activity.assets)
            if (namedBy(pattern, file)) hints.emplace_back(activity.playthrough);
    std::vector<fs::path> all = playthroughs();
    std::stable_partition(all.begin(), all.end(), [&](const fs::path& p) {
        return std::find(hints.begin(), hints.end(), p.filename().string()) != hints.end();
    });
    return all;
}

struct Played {
    PellavoRun run;
    std::vector<std::string> missing;  // the files of the missing-asset events
    std::vector<std::string> sounds;   // the files of the sound and music events
};

Played play(const fs::path& playthrough, const std::string& file, Damage damage) {
    RunFolder folder;
    makeAssets(folder / "assets", file, damage);
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--assets", (folder / "assets").string(), "--settings", (folder / "settings.xml").string(),
                   "--trace", (folder / "trace.jsonl").string(), "--script", playthrough.string()};
    Played played{runPellavo(launch), {}};
    const auto events = readTrace(folder / "trace.jsonl");
    for (const auto& e : ofType(events, "missing-asset")) played.missing.push_back(e.text("file"));
    for (const char* type : {"sound", "music"})
        for (const auto& e : ofType(events, type)) played.sounds.push_back(e.text("file"));
    return played;
}

class AssetSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(AssetSweep, ADamagedFileIsOneMissingAssetAndPlayGoesOn) {
    const std::string& file = GetParam();
    // The playthrough that uses the file: the first whose run misses it once it is deleted. A
    // sound loaded ahead is missed as it is asked for, but a damaged one only as it plays, so
    // a sound's playthrough must also play it.
    std::optional<fs::path> user;
    long deletedKilobytes = 0;
    for (const fs::path& p : playthroughsFor(file)) {
        SCOPED_TRACE(p.filename().string() + " with " + file + " deleted");
        const Played played = play(p, file, Damage::Deleted);
        ASSERT_EQ(played.run.status, 0) << played.run.err;
        ASSERT_LE(played.missing.size(), 1u) << played.run.err;
        const bool plays = std::find(played.sounds.begin(), played.sounds.end(), file) != played.sounds.end();
        if (!played.missing.empty() && (!isSound(file) || plays)) {
            ASSERT_EQ(played.missing.front(), file);
            user = p;
            deletedKilobytes = played.run.peakKilobytes;
            break;
        }
    }
    if (!user) GTEST_SKIP() << file << " is used by no playthrough in demo/";
    std::vector<Damage> damages = {Damage::ZeroBytes, Damage::Garbage, Damage::HugePng, Damage::HugeJpeg, Damage::HugeBmp};
    if (isPicture(file)) damages.push_back(Damage::CutInHalf);
    for (const Damage damage : damages) {
        SCOPED_TRACE(user->filename().string() + " with " + file + " " + name(damage));
        const Played played = play(*user, file, damage);
        EXPECT_EQ(played.run.status, 0) << played.run.err;
        EXPECT_EQ(played.missing, std::vector<std::string>{file}) << played.run.err;
        EXPECT_LT(played.run.peakKilobytes, deletedKilobytes + kMostExtraKilobytes);
    }
}

// The window shows the play button as its icon, taken from the game's own decode of it: a
// damaged one is reported once, as the game's, and the window goes without.
TEST(AssetSweepWindow, AWindowIconClaimingAHugeSizeIsOneMissingAssetAndPlayGoesOn) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    for (const Damage damage : {Damage::HugePng, Damage::HugeBmp, Damage::CutInHalf}) {
        SCOPED_TRACE(std::string("h_play.png ") + name(damage));
        RunFolder folder;
        makeAssets(folder / "assets", "h_play.png", damage);
        PellavoLaunch launch = windowedScript(folder, "wait 3\nquit\n");
        launch.wrapper = xvfbRun();
        launch.args.insert(launch.args.end(), {"--assets", (folder / "assets").string()});
        const PellavoRun run = runPellavo(launch);
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> missing;
        for (const auto& e : ofType(readTrace(folder / "trace.jsonl"), "missing-asset")) missing.push_back(e.text("file"));
        EXPECT_EQ(missing, std::vector<std::string>{"h_play.png"}) << run.err;
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (const char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Manifest, AssetSweep, ::testing::ValuesIn(sweptFiles()), testName);

}  // namespace
