/*
 * Builds small pictures in memory, byte by byte, for six formats and checks what the size reader
 * makes of them before any decoding. Each builder takes the claimed size apart from the bytes
 * really present, so the tests can claim huge sizes cheaply, or cut a picture at a chosen byte.
 * The bytes go straight to readPictureHeader, or through a temporary file to
 * readPictureFileHeader, and pictureRefusal turns the resulting header into a reason or nothing.
 * Further tests hold the shipped pictures to the sizes in their tables, and check which files
 * readPictureFile turns down.
 */
#include "engine/render/picture_size.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include "tests/harness/temp_folder.h"

namespace eng {
namespace {

// The casts keep the low eight bits, so no mask is needed and anything above 65535 loses its upper
// part: be16(640) gives the bytes 02 80.
std::string be16(unsigned v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Joins two 16-bit halves, the upper one first: 100000 is 0x000186A0 and comes out as 00 01 86 A0.
std::string be32(unsigned v) { return be16(v >> 16) + be16(v & 0xFFFF); }
std::string le16(unsigned v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string le32(unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// The span only points into the string, which must outlive it. A temporary passed in lasts to the
// end of the full expression, long enough for the nested calls in ARefusalSaysWhy.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Checksums are not looked at: only the chunks' lengths and types.
std::string chunk(const std::string& type, const std::string& data) { return be32(static_cast<unsigned>(data.size())) + type + data + "crc!"; }

// The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4), so
// the pixel chunk starts at byte 33. The end chunk is the last 12 bytes. Cases that cut a PNG by
// byte count rely on this layout.
std::string png(unsigned w, unsigned h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5)) +
           chunk("IDAT", "pixels") + chunk("IEND", "");
}

// A JPEG segment's length counts its own two bytes but not the marker, hence the + 2. It has 16
// bits, so data may be at most 65533 bytes long; more would wrap the length.
std::string segment(unsigned char marker, const std::string& data) {
    return std::string{'\xFF', static_cast<char>(marker)} + be16(static_cast<unsigned>(data.size() + 2)) + data;
}

// Start of image, `comments` comment segments of 64 KiB, a frame header of `frame` (C0
// baseline, C2 progressive), then one scan per `scans` and the end of image.
std::string jpeg(unsigned w, unsigned h, unsigned char frame = 0xC0, int comments = 0, int scans = 1) {
    std::string j = "\xFF\xD8";
    j += segment(0xE0, "JFIF\0\x01\x01\0\0\x01\0\x01\0\0");
    // 65533 bytes of text is the longest a segment can hold, its length field then being 65535.
    // With the marker each comment takes 65537 bytes, so two of them push the frame header past
    // 128 KiB.
    for (int i = 0; i < comments; ++i) j += segment(0xFE, std::string(65533, 'c'));
    // JPEG stores the height before the width, the reverse of the PNG header above.
    j += segment(frame, std::string("\x08") + be16(h) + be16(w) + "\x01\x01\x11\0");
    j += segment(0xC4, std::string(20, '\0'));
    // Each scan's trailing fill bytes run straight into the next marker, be it another scan or the
    // end of the image. The explicit length of 9 keeps the zero of the stuffed pair, at which a
    // plain literal would end.
    for (int i = 0; i < scans; ++i)
        // Coded data with a stuffed 0xFF, a restart marker and fill bytes before the next marker.
        j += segment(0xDA, std::string("\x01\x01\0\0\x3f\0", 6)) + std::string("\x12\xFF\x00\x34\xFF\xD0\x56\xFF\xFF", 9);
    return j + "\xFF\xD9";
}

// A 24-bit bitmap whose rows are all there, or only the first `kept` bytes of them; a negative
// height runs from the top.
std::string bmp(unsigned w, int h, std::size_t kept = std::string::npos) {
    // Bitmap rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and are stored in
    // 12, while 40 pixels take 120 and need no padding.
    const std::size_t row = (w * 3 + 3) / 4 * 4;
    // The default npos loses to the full size, so every row is written. With 16 kept, a claim of
    // 20000 x 20000 yields only 54 + 16 = 70 bytes, and the 1.2 GB it stands for is never
    // allocated.
    const std::size_t pixels = std::min(kept, row * static_cast<std::size_t>(h < 0 ? -h : h));
    // The file size field states the bytes really written, even for a shortened bitmap. Only the
    // width, height and depth together show that rows are missing.
    std::string b = "BM" + le32(static_cast<unsigned>(54 + pixels)) + le32(0) + le32(54);
    b += le32(40) + le32(w) + le32(static_cast<unsigned>(h)) + le16(1) + le16(24) + le32(0) + le32(0) + le32(0) + le32(0) +
         le32(0) + le32(0);
    return b + std::string(pixels, '\x7f');
}

// A run-length coded 8-bit bitmap: one line of two runs, then the end of the bitmap.
std::string rleBmp(unsigned w, unsigned h, bool ended) {
    // The pixels start after 54 bytes of headers and a palette of 256 colours at four bytes each.
    // File size and image size are left 0, so neither tells where the coded data ends.
    std::string b = "BM" + le32(0) + le32(0) + le32(54 + 1024);
    b += le32(40) + le32(w) + le32(h) + le16(1) + le16(8) + le32(1) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
    // 04 01 repeats colour 1 four times; 00 03 01 02 03 00 gives three literal pixels and a
    // padding byte; 00 00 ends the line. That is 4 + 3 = 7 pixels, which is why the cases use a
    // width of 7.
    b += std::string(1024, '\0') + std::string("\x04\x01\x00\x03\x01\x02\x03\x00\x00\x00", 10);
    return ended ? b + std::string("\x00\x01", 2) : b;
}

// A screen of `w` x `h` with one frame of `fw` x `fh` and a global colour table of 4 colours.
std::string gif(unsigned w, unsigned h, unsigned fw, unsigned fh, bool ended = true) {
    // In the flags 0x81 the top bit announces a global colour table and the low three bits, here
    // 1, give its size as 2^(1+1) = 4 colours, so 12 bytes follow. Signature and screen descriptor
    // come to 13 bytes; a cut at 10 keeps the screen's size but loses the flags.
    std::string g = "GIF89a" + le16(w) + le16(h) + std::string("\x81\0\0", 3) + std::string(12, '\x40');
    g += std::string("\x21\xF9\x04\0\0\0\0\0", 8);                              // a graphic control extension
    g += "\x2C" + le16(0) + le16(0) + le16(fw) + le16(fh) + std::string(1, '\0');  // the frame
    // A code size of 2, one block of 3 bytes, and the zero-length block that ends the list.
    g += std::string("\x02\x03\x44\x01\x05\0", 6);                                 // its coded pixels
    return ended ? g + "\x3B" : g;
}

// A lossless WebP packs width - 1 and height - 1 into 14 bits each, so 16384 is the largest side
// it can state, stored as 16383. Neither side may be 0 here, since the subtraction would wrap.
std::string webpLossless(unsigned w, unsigned h) {
    const std::string data = "\x2F" + le32((w - 1) | ((h - 1) << 14)) + "pixels";
    return "RIFF" + le32(static_cast<unsigned>(12 + data.size())) + "WEBPVP8L" + le32(static_cast<unsigned>(data.size())) + data;
}

// The seven zero bytes and the final one are QOI's end marker.
std::string qoi(unsigned w, unsigned h) { return "qoif" + be32(w) + be32(h) + "\x04\x00" + "px" + std::string(7, '\0') + "\x01"; }

// One picture and both verdicts on it. They are separate because a header can be read in full and
// still be refused, for its size or for missing bytes; where no header is expected, refused is
// true as well.
struct Case {
    const char* what;
    std::string bytes;
    std::optional<PictureHeader> header;  // what the reader makes of it
    bool refused;
};

// The last field is `complete`: the expected header of a picture that reaches its end, whatever
// its size. cut() below is its counterpart for one that stops early.
PictureHeader whole(PictureFormat f, unsigned w, unsigned h) { return {f, w, h, true}; }
PictureHeader cut(PictureFormat f, unsigned w, unsigned h) { return {f, w, h, false}; }

TEST(PictureHeader, TheSizeAndWholenessOfEveryFormatAreReadBeforeDecodingAndAnythingElseIsRefused) {
    using F = PictureFormat;
    // Taken from the engine's constant so that the cases at the limit and one pixel over it follow
    // any change. The other oversized cases have fixed sides, the smallest being 16384, and would
    // stop being refused if the limit rose that far.
    const unsigned most = kLargestPictureSide;
    const std::string shortJpeg = jpeg(1096, 640);
    // The cuts depend on the builders' layouts. A PNG cut at 45 ends inside its pixel chunk, with
    // the size known; one cut at 20 ends right after the width, with no height. Taking 6 bytes off
    // the JPEG ends it in the middle of the restart marker, and 70000 bytes end within the second
    // comment.
    const Case cases[] = {
        {"a PNG", png(1096, 640), whole(F::Png, 1096, 640), false},
        {"the largest PNG", png(most, most), whole(F::Png, most, most), false},
        {"a PNG one pixel wider", png(most + 1, 16), whole(F::Png, most + 1, 16), true},
        {"a PNG of 100000 x 100000", png(100000, 100000), whole(F::Png, 100000, 100000), true},
        {"a PNG of no width", png(0, 640), whole(F::Png, 0, 640), true},
        {"a PNG cut before its end", png(64, 64).substr(0, 45), cut(F::Png, 64, 64), true},
        {"a PNG with no end chunk", png(64, 64).substr(0, png(64, 64).size() - 12), cut(F::Png, 64, 64), true},
        {"a PNG cut in its header", png(100000, 100000).substr(0, 20), std::nullopt, true},
        {"a JPEG", shortJpeg, whole(F::Jpeg, 1096, 640), false},
        {"a JPEG whose frame comes after 128 KiB of comments", jpeg(30000, 30000, 0xC0, 2), whole(F::Jpeg, 30000, 30000), true},
        {"a small JPEG after 128 KiB of comments", jpeg(64, 48, 0xC0, 2), whole(F::Jpeg, 64, 48), false},
        {"a progressive JPEG of three scans", jpeg(800, 600, 0xC2, 0, 3), whole(F::Jpeg, 800, 600), false},
        {"a progressive JPEG of 65535 x 65535", jpeg(65535, 65535, 0xC2), whole(F::Jpeg, 65535, 65535), true},
        {"a JPEG cut in its coded data", shortJpeg.substr(0, shortJpeg.size() - 6), cut(F::Jpeg, 1096, 640), true},
        {"a JPEG without its end marker", shortJpeg.substr(0, shortJpeg.size() - 2), cut(F::Jpeg, 1096, 640), true},
        {"a JPEG cut before its frame", jpeg(30000, 30000, 0xC0, 2).substr(0, 70000), std::nullopt, true},
        {"a JPEG of no height", jpeg(640, 0), whole(F::Jpeg, 640, 0), true},
        {"a bitmap", bmp(40, 30), whole(F::Bmp, 40, 30), false},
        {"a bitmap from the top", bmp(40, -30), whole(F::Bmp, 40, 30), false},
        {"a 70-byte bitmap claiming 20000 x 20000", bmp(20000, 20000, 16), cut(F::Bmp, 20000, 20000), true},
        {"a bitmap from the top claiming 20000 x 20000", bmp(20000, -20000, 16), cut(F::Bmp, 20000, 20000), true},
        {"a bitmap one row short", bmp(40, 30, 120 * 29), cut(F::Bmp, 40, 30), true},
        {"a run-length bitmap", rleBmp(7, 1, true), whole(F::Bmp, 7, 1), false},
        {"a run-length bitmap with no end", rleBmp(7, 1, false), cut(F::Bmp, 7, 1), true},
        {"a bitmap cut in its header", bmp(40, 30).substr(0, 20), std::nullopt, true},
        {"a GIF", gif(320, 200, 320, 200), whole(F::Gif, 320, 200), false},
        {"a small GIF with a frame of 20000 x 20000", gif(16, 16, 20000, 20000), whole(F::Gif, 20000, 20000), true},
        {"a GIF without its trailer", gif(320, 200, 320, 200, false), cut(F::Gif, 320, 200), true},
        {"a GIF cut in its screen", gif(320, 200, 320, 200).substr(0, 10), std::nullopt, true},
        {"a lossless WebP", webpLossless(300, 150), whole(F::Webp, 300, 150), false},
        {"a WebP of 16384 x 16384", webpLossless(16384, 16384), whole(F::Webp, 16384, 16384), true},
        {"a QOI picture", qoi(50, 60), whole(F::Qoi, 50, 60), false},
        {"a QOI picture of 100000 x 1", qoi(100000, 1), whole(F::Qoi, 100000, 1), true},
        {"a TIFF", std::string("II*\0\x08\0\0\0", 8) + std::string(64, '\0'), std::nullopt, true},
        {"an SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>", std::nullopt, true},
        {"garbage", "<?xml this is no picture", std::nullopt, true},
        {"nothing", "", std::nullopt, true},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From a file, its header alone (a JPEG's segments walked by their lengths) gives the same.
        folder.write("picture", c.bytes);
        std::string problem;
        const auto start = readPictureFileHeader(folder.path() / "picture", problem);
        // This must come before the field checks: once both are known to be set or empty together,
        // a set `start` means c.header can be dereferenced. `complete` is not compared for the
        // file reader, only for the one given all the bytes below.
        ASSERT_EQ(start.has_value(), c.header.has_value()) << problem;
        if (start) {
            EXPECT_EQ(start->format, c.header->format);
            EXPECT_EQ(start->width, c.header->width);
            EXPECT_EQ(start->height, c.header->height);
        }
        const auto header = readPictureHeader(bytesOf(c.bytes));
        ASSERT_EQ(header.has_value(), c.header.has_value());
        if (header) {
            EXPECT_EQ(header->format, c.header->format);
            EXPECT_EQ(header->width, c.header->width);
            EXPECT_EQ(header->height, c.header->height);
            EXPECT_EQ(header->complete, c.header->complete);
        }
        // The optional is passed on as it is, so a picture without a readable header goes through
        // the same check and must be refused too.
        EXPECT_EQ(pictureRefusal(header).has_value(), c.refused);
    }
}

// One picture for each reason: a whole JPEG that is too large, a small bitmap with 10 of its 3600
// pixel bytes, and no header at all. The wording is compared exactly, including the 8192.
TEST(PictureHeader, ARefusalSaysWhy) {
    EXPECT_EQ(pictureRefusal(readPictureHeader(bytesOf(jpeg(30000, 30000, 0xC0, 2)))),
              "claims 30000 x 30000 pixels, more than 8192 a side");
    EXPECT_EQ(pictureRefusal(readPictureHeader(bytesOf(bmp(40, 30, 10)))), "is cut short or broken");
    EXPECT_EQ(pictureRefusal(std::nullopt), "is no picture whose size can be read (PNG, JPEG, BMP, GIF, WebP or QOI)");
}

// Our own pack: every picture is whole and as large as the manifest says, or as the box it is
// cut to (the pack's trim.tsv).
TEST(PictureHeader, EveryPictureWeShipReadsWholeAtItsStoredSize) {
    const std::filesystem::path pack(PELLAVO_ASSETS_DIR);
    // Stored sizes by file name, for pictures that were cut. Inside this test the name hides the
    // helper function cut().
    std::map<std::string, std::pair<unsigned, unsigned>> cut;
    std::ifstream trim(pack / "trim.tsv");
    std::string line;
    std::getline(trim, line);
    while (std::getline(trim, line)) {
        std::istringstream fields(line);
        std::string file;
        unsigned fullWidth = 0, fullHeight = 0, left = 0, top = 0, width = 0, height = 0;
        // A row counts only if all seven fields parse, and just the last two are kept. Without the
        // table the map stays empty and every picture is held to its manifest size.
        if (fields >> file >> fullWidth >> fullHeight >> left >> top >> width >> height) cut[file] = {width, height};
    }
    std::ifstream manifest(pack / ".." / "manifest.tsv");
    ASSERT_TRUE(manifest);
    std::getline(manifest, line);
    int pictures = 0;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string file, kind;
        unsigned width = 0, height = 0;
        if (!(fields >> file >> kind >> width >> height) || kind != "picture") continue;
        // For a cut picture the manifest's size gives way to that of the box, which is what the
        // file really holds.
        if (auto it = cut.find(file); it != cut.end()) std::tie(width, height) = it->second;
        SCOPED_TRACE(file);
        std::string problem;
        const auto bytes = readPictureFile(pack / file, problem);
        ASSERT_TRUE(bytes) << problem;
        const auto header = readPictureHeader(*bytes);
        // Checked before the header is required, so that a failure prints the refusal's text even
        // when there is no header.
        EXPECT_EQ(pictureRefusal(header), std::nullopt);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, width);
        EXPECT_EQ(header->height, height);
        // The header alone, as the thread that draws reads it, says the same.
        const auto start = readPictureFileHeader(pack / file, problem);
        ASSERT_TRUE(start) << problem;
        EXPECT_EQ(start->format, header->format);
        EXPECT_EQ(start->width, width);
        EXPECT_EQ(start->height, height);
        ++pictures;
    }
    // Without this the test would pass on a manifest that has no picture rows.
    EXPECT_GT(pictures, 0);
}

TEST(PictureFile, AFileIsReadWholeUnlessItIsNoRegularFileOrTooLarge) {
    const TempFolder folder;
    std::string problem;
    folder.write("small.png", png(2, 2));
    const auto small = readPictureFile(folder.path() / "small.png", problem);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), png(2, 2).size());

    EXPECT_FALSE(readPictureFile(folder.path() / "missing.png", problem));
    EXPECT_FALSE(readPictureFile(folder.path(), problem));
    EXPECT_EQ(problem, "is not a regular file");
    // Neither is opened: a FIFO's open would wait for a writer, and the device never ends.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.png").c_str(), 0644), 0);
    EXPECT_FALSE(readPictureFile(folder.path() / "fifo.png", problem));
    EXPECT_EQ(problem, "is not a regular file");
    // Making a device node needs privileges on Linux; without them this assertion ends the test
    // here.
    ASSERT_EQ(::mknod((folder.path() / "zero.png").c_str(), S_IFCHR | 0644, makedev(1, 5)), 0);  // a twin, made here
    EXPECT_FALSE(readPictureFile(folder.path() / "zero.png", problem));
    EXPECT_EQ(problem, "is not a regular file");

    // A sparse file one byte over the limit: nothing of it is read.
    {
        // Seeking to the limit and writing one byte makes the file one byte longer than allowed
        // without storing the gap. The inner scope closes the stream, so the byte is on disk
        // before the file is read.
        std::ofstream big(folder.path() / "big.png", std::ios::binary);
        big.seekp(static_cast<std::streamoff>(kLargestPictureFileBytes));
        big.put('x');
    }
    EXPECT_FALSE(readPictureFile(folder.path() / "big.png", problem));
    EXPECT_EQ(problem, "is larger than 64 MB");
}

}  // namespace
}  // namespace eng
