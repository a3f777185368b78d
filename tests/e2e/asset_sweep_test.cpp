// The asset sweep: each file of the manifest deleted, emptied, filled with garbage or made a
// PNG that claims a huge size, then the playthrough that uses it played. The game must end
// normally with that one file reported missing and nothing else.
//
// The suite sweeps a sample of the manifest; PELLAVO_ASSET_SWEEP=all sweeps every file
// (tools/asset_sweep.sh).

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

enum class Damage { Deleted, ZeroBytes, Garbage, HugePng };
const char* name(Damage d) {
    switch (d) {
        case Damage::Deleted: return "deleted";
        case Damage::ZeroBytes: return "zero bytes";
        case Damage::Garbage: return "garbage";
        case Damage::HugePng: return "a PNG claiming 100000 x 100000";
    }
    return "";
}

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
};

Played play(const fs::path& playthrough, const std::string& file, Damage damage) {
    RunFolder folder;
    makeAssets(folder / "assets", file, damage);
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.args = {"--headless", "--assets", (folder / "assets").string(), "--settings", (folder / "settings.xml").string(),
                   "--trace", (folder / "trace.jsonl").string(), "--script", playthrough.string()};
    Played played{runPellavo(launch), {}};
    for (const auto& e : ofType(readTrace(folder / "trace.jsonl"), "missing-asset")) played.missing.push_back(e.text("file"));
    return played;
}

class AssetSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(AssetSweep, ADamagedFileIsOneMissingAssetAndPlayGoesOn) {
    const std::string& file = GetParam();
    // The playthrough that uses the file: the first whose run misses it once it is deleted.
    std::optional<fs::path> user;
    for (const fs::path& p : playthroughsFor(file)) {
        SCOPED_TRACE(p.filename().string() + " with " + file + " deleted");
        const Played played = play(p, file, Damage::Deleted);
        ASSERT_EQ(played.run.status, 0) << played.run.err;
        ASSERT_LE(played.missing.size(), 1u) << played.run.err;
        if (!played.missing.empty()) {
            ASSERT_EQ(played.missing.front(), file);
            user = p;
            break;
        }
    }
    if (!user) GTEST_SKIP() << file << " is used by no playthrough in demo/";
    for (const Damage damage : {Damage::ZeroBytes, Damage::Garbage, Damage::HugePng}) {
        SCOPED_TRACE(user->filename().string() + " with " + file + " " + name(damage));
        const Played played = play(*user, file, damage);
        EXPECT_EQ(played.run.status, 0) << played.run.err;
        EXPECT_EQ(played.missing, std::vector<std::string>{file}) << played.run.err;
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (const char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Manifest, AssetSweep, ::testing::ValuesIn(sweptFiles()), testName);

}  // namespace
