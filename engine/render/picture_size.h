#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// The largest side of a picture that is decoded: far beyond any picture a phone game shows,
// and small enough that decoding it cannot use up a phone's memory.
inline constexpr unsigned kLargestPictureSide = 8192;
// The largest picture file read at all; every picture we ship is a small fraction of it.
inline constexpr std::size_t kLargestPictureFileBytes = 64u * 1024 * 1024;

// The formats whose size can be read before decoding. Any other file is not decoded.
enum class PictureFormat { Png, Jpeg, Bmp, Gif, Webp, Qoi };

// What a picture file's bytes say about it, read without decoding anything.
struct PictureHeader {
    PictureFormat format{};
    // For a GIF, the largest of its screen and its frames.
    unsigned width = 0;
    unsigned height = 0;
    // The file goes on to its end marker (or holds all the pixels its header promises):
    // false for a file cut short or broken in its structure.
    bool complete = false;
};

// Known by content, never by name; nothing when the bytes are no format above or are cut
// short before their size.
std::optional<PictureHeader> readPictureHeader(std::span<const std::uint8_t> bytes);

// Why these bytes must not be decoded ("is cut short", "claims 30000 x 30000 pixels"), or
// nothing when they may.
std::optional<std::string> pictureRefusal(const std::optional<PictureHeader>& header);

// The format and size of the picture in `file`, from its header alone: its first few hundred
// bytes, and for a JPEG the few bytes that start each segment before its frame header. Nothing
// of the rest is read, so whether it is whole is not known (`complete` is false); nothing when
// the file cannot be read or its start is no format above, with `problem` saying why.
std::optional<PictureHeader> readPictureFileHeader(const std::filesystem::path& file, std::string& problem);

// The whole file, unless it cannot be read or is larger than kLargestPictureFileBytes;
// `problem` says why then.
std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& file, std::string& problem);

}  // namespace eng
