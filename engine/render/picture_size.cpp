#include "engine/render/picture_size.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {
namespace {

// Enough of a JPEG to reach its frame header past the usual metadata.
constexpr std::size_t kJpegHeadBytes = 64 * 1024;

unsigned bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

std::optional<ClaimedSize> pngSize(const std::vector<std::uint8_t>& b) {
    // Signature, then the IHDR chunk: length, type, width, height.
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return ClaimedSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

std::optional<ClaimedSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const unsigned length = bigEndian(b, at + 2, 2);
        // Start-of-frame markers, but not DHT (C4), JPG (C8) or DAC (CC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > b.size()) return std::nullopt;
            return ClaimedSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClaimedSize> claimedPictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> head(kJpegHeadBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (auto png = pngSize(head)) return png;
    return jpegSize(head);
}

bool pictureSizeAcceptable(const std::filesystem::path& file) {
    const auto size = claimedPictureSize(file);
    if (!size) return true;
    return size->width > 0 && size->height > 0 && size->width <= kLargestPictureSide &&
           size->height <= kLargestPictureSide;
}

}  // namespace eng
