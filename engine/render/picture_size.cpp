#include "engine/render/picture_size.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/files/regular_file.h"

namespace eng {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Multi-byte numbers; the caller has checked that they lie within the bytes.
std::uint32_t bigEndian(Bytes b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::uint32_t littleEndian(Bytes b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool startsWith(Bytes b, std::string_view magic, std::size_t at = 0) {
    return b.size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), b.begin() + static_cast<std::ptrdiff_t>(at),
                                                       [](char m, std::uint8_t c) { return static_cast<std::uint8_t>(m) == c; });
}

// Signature, then chunks of length, type, data and checksum: IHDR first, IEND last.
std::optional<PictureHeader> png(Bytes b) {
    if (!startsWith(b, "\x89PNG\r\n\x1a\n") || b.size() < 24 || !startsWith(b, "IHDR", 12)) return std::nullopt;
    PictureHeader h{PictureFormat::Png, bigEndian(b, 16, 4), bigEndian(b, 20, 4), false};
    std::size_t at = 8;
    while (at + 8 <= b.size()) {
        const std::uint64_t length = bigEndian(b, at, 4);
        if (length > 0x7FFFFFFFu || at + 12 + length > b.size()) break;
        if (startsWith(b, "IEND", at + 4)) {
            h.complete = true;
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return h;
}

// Start-of-frame markers, but not DHT (C4), JPG (C8) or DAC (CC).
bool startOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments from start of image to end of image, walked by their lengths wherever the frame
// header stands; after each start of scan, the coded data up to the next marker.
std::optional<PictureHeader> jpeg(Bytes b) {
    if (b.size() < 3 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) return std::nullopt;
    std::optional<PictureHeader> h;
    bool ended = false;
    std::size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xFF) break;  // not a marker where one must be
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) break;
        const std::uint8_t marker = b[at++];
        if (marker == 0xD9) {
            ended = true;
            break;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0x00 || marker == 0xD8 || at + 2 > b.size()) break;
        const std::size_t length = bigEndian(b, at, 2);
        if (length < 2 || at + length > b.size()) break;
        if (startOfFrame(marker) && !h) {
            if (length < 8) break;
            h = PictureHeader{PictureFormat::Jpeg, bigEndian(b, at + 5, 2), bigEndian(b, at + 3, 2), false};
        }
        at += length;
        if (marker != 0xDA) continue;
        // Coded data: 0xFF is followed by 00 (a stuffed byte), a restart marker or the next marker.
        while (at < b.size()) {
            if (b[at] != 0xFF) {
                ++at;
                continue;
            }
            if (at + 1 >= b.size()) {
                at = b.size();
                break;
            }
            const std::uint8_t next = b[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) at += 2;
            else if (next == 0xFF) ++at;
            else break;
        }
    }
    if (h) h->complete = ended;
    return h;
}

// A bitmap's pixel rows run-length coded (compression 1: a byte a pixel; 2: half a byte),
// walked up to their end-of-bitmap code.
bool runLengthComplete(Bytes b, std::size_t at, bool halfBytes) {
    while (at + 2 <= b.size()) {
        const std::uint8_t count = b[at], code = b[at + 1];
        at += 2;
        if (count != 0) continue;         // a run: count, value
        if (code == 0) continue;          // end of line
        if (code == 1) return true;       // end of bitmap
        if (code == 2) {                  // a jump: dx, dy
            at += 2;
            continue;
        }
        std::size_t literal = halfBytes ? (code + 1u) / 2 : code;  // that many pixels as they are
        at += literal + (literal & 1u);   // padded to a whole word
    }
    return false;
}

// File header, then the bitmap header: its width and height (a negative height: rows from
// the top), bits a pixel and compression; the pixels at the offset the file header gives.
std::optional<PictureHeader> bmp(Bytes b) {
    if (!startsWith(b, "BM") || b.size() < 26) return std::nullopt;
    const std::size_t pixels = littleEndian(b, 10, 4);
    const std::uint32_t infoSize = littleEndian(b, 14, 4);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (infoSize == 12) {
        width = littleEndian(b, 18, 2);
        height = littleEndian(b, 20, 2);
        bits = littleEndian(b, 24, 2);
    } else if (infoSize >= 40 && b.size() >= 34) {
        width = static_cast<std::int32_t>(littleEndian(b, 18, 4));
        height = static_cast<std::int32_t>(littleEndian(b, 22, 4));
        bits = littleEndian(b, 28, 2);
        compression = littleEndian(b, 30, 4);
    } else {
        return std::nullopt;
    }
    if (width < 0) return std::nullopt;
    height = height < 0 ? -height : height;
    PictureHeader h{PictureFormat::Bmp, static_cast<unsigned>(std::min<std::int64_t>(width, 0xFFFFFFFF)),
                    static_cast<unsigned>(std::min<std::int64_t>(height, 0xFFFFFFFF)), false};
    const bool knownBits = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    // Far past any size the guard lets through, the rows are not counted (nor can overflow).
    if (pixels > b.size() || !knownBits || width > 0xFFFFFF || height > 0xFFFFFF) return h;
    if (compression == 0 || compression == 3 || compression == 6) {  // plain rows, or rows with masks
        const std::uint64_t row = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        h.complete = row * static_cast<std::uint64_t>(height) <= b.size() - pixels;
    } else if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        h.complete = runLengthComplete(b, pixels, compression == 2);
    }
    return h;
}

// Data sub-blocks: a length byte, that many bytes, until a length of 0. The position after
// them, or nothing when they run past the end.
std::optional<std::size_t> skipSubBlocks(Bytes b, std::size_t at) {
    while (at < b.size()) {
        const std::size_t length = b[at];
        at += 1 + length;
        if (length == 0) return at;
    }
    return std::nullopt;
}

// The screen, then extension and image blocks up to the trailer. The decoder makes each
// frame as large as its own descriptor says, so the largest counts.
std::optional<PictureHeader> gif(Bytes b) {
    if ((!startsWith(b, "GIF87a") && !startsWith(b, "GIF89a")) || b.size() < 13) return std::nullopt;
    PictureHeader h{PictureFormat::Gif, littleEndian(b, 6, 2), littleEndian(b, 8, 2), false};
    const auto colourTable = [](std::uint8_t flags) -> std::size_t {
        return (flags & 0x80) ? 3u * (2u << (flags & 7)) : 0;
    };
    std::size_t at = 13 + colourTable(b[10]);
    while (at < b.size()) {
        const std::uint8_t block = b[at];
        if (block == 0x3B) {
            h.complete = true;
            break;
        }
        std::optional<std::size_t> next;
        if (block == 0x21 && at + 2 <= b.size()) {
            next = skipSubBlocks(b, at + 2);
        } else if (block == 0x2C && at + 10 <= b.size()) {
            h.width = std::max<unsigned>(h.width, littleEndian(b, at + 1, 2) + littleEndian(b, at + 5, 2));
            h.height = std::max<unsigned>(h.height, littleEndian(b, at + 3, 2) + littleEndian(b, at + 7, 2));
            const std::size_t data = at + 10 + colourTable(b[at + 9]) + 1;  // past the code size
            if (data <= b.size()) next = skipSubBlocks(b, data);
        }
        if (!next) break;
        at = *next;
    }
    return h;
}

// RIFF, then one of the three kinds of first chunk, each with the size its own way.
std::optional<PictureHeader> webp(Bytes b) {
    if (!startsWith(b, "RIFF") || !startsWith(b, "WEBP", 8) || b.size() < 30) return std::nullopt;
    PictureHeader h{PictureFormat::Webp, 0, 0, 8 + static_cast<std::uint64_t>(littleEndian(b, 4, 4)) <= b.size()};
    if (startsWith(b, "VP8X", 12)) {
        h.width = littleEndian(b, 24, 3) + 1;
        h.height = littleEndian(b, 27, 3) + 1;
    } else if (startsWith(b, "VP8L", 12) && b[20] == 0x2F) {
        const std::uint32_t bits = littleEndian(b, 21, 4);
        h.width = (bits & 0x3FFF) + 1;
        h.height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (startsWith(b, "VP8 ", 12) && startsWith(b, "\x9d\x01\x2a", 23)) {
        h.width = littleEndian(b, 26, 2) & 0x3FFF;
        h.height = littleEndian(b, 28, 2) & 0x3FFF;
    } else {
        return std::nullopt;
    }
    return h;
}

// Magic, width, height; seven zero bytes and a one at the end.
std::optional<PictureHeader> qoi(Bytes b) {
    if (!startsWith(b, "qoif") || b.size() < 14) return std::nullopt;
    constexpr std::array<std::uint8_t, 8> kEnd = {0, 0, 0, 0, 0, 0, 0, 1};
    const bool ended = b.size() >= 22 && std::equal(kEnd.begin(), kEnd.end(), b.end() - 8);
    return PictureHeader{PictureFormat::Qoi, bigEndian(b, 4, 4), bigEndian(b, 8, 4), ended};
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes) {
    for (auto read : {png, jpeg, bmp, gif, webp, qoi})
        if (auto h = read(bytes)) return h;
    return std::nullopt;
}

std::optional<std::string> pictureRefusal(const std::optional<PictureHeader>& header) {
    if (!header) return "is no picture whose size can be read (PNG, JPEG, BMP, GIF, WebP or QOI)";
    if (header->width == 0 || header->height == 0) return "claims a picture of no pixels";
    if (header->width > kLargestPictureSide || header->height > kLargestPictureSide)
        return "claims " + std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels, more than " +
               std::to_string(kLargestPictureSide) + " a side";
    if (!header->complete) return "is cut short or broken";
    return std::nullopt;
}

namespace {

// Every format's size stands within these, but a JPEG's, which follows its segments.
constexpr std::size_t kHeaderBytes = 512;
// Far more segments than any encoder writes before the frame header.
constexpr int kMostSegmentsBeforeFrame = 4096;

// Walks a JPEG's segments by their lengths to its frame header, reading only where each starts.
std::optional<PictureHeader> jpegFrameHeader(const RegularFile& file, Bytes start, std::string& problem) {
    std::uint64_t at = 2;
    for (int segment = 0; segment < kMostSegmentsBeforeFrame && at + 4 <= file.size(); ++segment) {
        // Marker, length, precision, height and width.
        std::array<std::uint8_t, 9> head{};
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(head.size(), file.size() - at));
        std::size_t got = 0;
        if (at + wanted <= start.size()) {
            std::copy_n(start.begin() + static_cast<std::ptrdiff_t>(at), wanted, head.begin());
            got = wanted;
        } else if (const auto read = file.readAt(at, std::span(head.data(), wanted), problem)) {
            got = *read;
        } else {
            return std::nullopt;
        }
        if (got < 4 || head[0] != 0xFF) break;
        const std::uint8_t marker = head[1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) break;  // no frame header before
        const std::uint32_t length = static_cast<std::uint32_t>(head[2]) << 8 | head[3];
        if (length < 2) break;
        if (startOfFrame(marker)) {
            if (got < head.size() || length < 8) break;
            return PictureHeader{PictureFormat::Jpeg, static_cast<unsigned>(head[7]) << 8 | head[8],
                                 static_cast<unsigned>(head[5]) << 8 | head[6], false};
        }
        at += 2 + length;
    }
    if (problem.empty()) problem = "is no picture whose size can be read (PNG, JPEG, BMP, GIF, WebP or QOI)";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readPictureFileHeader(const std::filesystem::path& file, std::string& problem) {
    const auto opened = RegularFile::open(file, kLargestPictureFileBytes, problem);
    if (!opened) return std::nullopt;
    std::array<std::uint8_t, kHeaderBytes> bytes{};
    const auto read = opened->readAt(0, bytes, problem);
    if (!read) return std::nullopt;
    const Bytes start(bytes.data(), *read);
    if (start.size() >= 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF)
        return jpegFrameHeader(*opened, start, problem);
    auto header = readPictureHeader(start);
    if (!header) {
        problem = "is no picture whose size can be read (PNG, JPEG, BMP, GIF, WebP or QOI)";
        return std::nullopt;
    }
    header->complete = false;
    return header;
}

std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& file, std::string& problem) {
    const auto opened = RegularFile::open(file, kLargestPictureFileBytes, problem);
    if (!opened) return std::nullopt;
    return opened->readAll(problem);
}

}  // namespace eng
