#pragma once

#include <filesystem>
#include <optional>

namespace eng {

// The largest side of a picture that is decoded: far beyond any picture a phone game shows,
// and small enough that decoding it cannot use up a phone's memory.
inline constexpr unsigned kLargestPictureSide = 8192;

struct ClaimedSize {
    unsigned width = 0;
    unsigned height = 0;
};

// The size a PNG or JPEG file's header claims, read without decoding anything; nothing when
// the file is neither or its header is cut short.
std::optional<ClaimedSize> claimedPictureSize(const std::filesystem::path& file);

// False when the header claims no area or a side over kLargestPictureSide: such a file is not
// decoded at all. Files whose header says nothing are left to the decoder to judge.
bool pictureSizeAcceptable(const std::filesystem::path& file);

}  // namespace eng
