#include "engine/render/picture_size.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/harness/temp_folder.h"

namespace eng {
namespace {

std::string be32(unsigned v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string png(unsigned w, unsigned h) { return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h); }

// A JPEG with an APP0 segment before its baseline frame header.
std::string jpeg(unsigned w, unsigned h) {
    return std::string("\xFF\xD8\xFF\xE0\x00\x04xx\xFF\xC0\x00\x11\x08", 13) + static_cast<char>(h >> 8) +
           static_cast<char>(h) + static_cast<char>(w >> 8) + static_cast<char>(w) + "\x03";
}

TEST(PictureSizeTest, AHeaderClaimingAHugeOrEmptyPictureIsRefusedUnread) {
    struct Case {
        const char* what;
        std::string bytes;
        bool acceptable;
    };
    const Case cases[] = {
        {"the largest PNG", png(kLargestPictureSide, kLargestPictureSide), true},
        {"a PNG one pixel wider", png(kLargestPictureSide + 1, 16), false},
        {"a PNG of 100000 x 100000", png(100000, 100000), false},
        {"a PNG of no width", png(0, 640), false},
        {"a JPEG of 1096 x 640", jpeg(1096, 640), true},
        {"a JPEG of 65535 x 65535", jpeg(65535, 65535), false},
        {"a PNG cut off in its header", png(100000, 100000).substr(0, 20), true},  // the decoder refuses it
        {"no picture at all", "garbage", true},
        {"nothing", "", true},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("picture", c.bytes);
        EXPECT_EQ(pictureSizeAcceptable(folder.path() / "picture"), c.acceptable);
    }
    folder.write("picture", jpeg(1096, 640));
    const auto size = claimedPictureSize(folder.path() / "picture");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 1096u);
    EXPECT_EQ(size->height, 640u);
}

}  // namespace
}  // namespace eng
