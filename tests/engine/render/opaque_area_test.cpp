// The largest fully opaque rectangle of a picture, found from its alpha bytes.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/opaque_area.h"

namespace {

using namespace eng;

struct Case {
    const char* what;
    std::vector<std::string> rows;  // from the top: '#' fully opaque, '+' nearly, '.' clear
    Rect expected;                  // origin bottom-left
};

class LargestOpaqueRect : public ::testing::TestWithParam<Case> {};

TEST_P(LargestOpaqueRect, IsFoundWhereverItLies) {
    const Case& c = GetParam();
    const int h = static_cast<int>(c.rows.size()), w = static_cast<int>(c.rows.front().size());
    // Four bytes a pixel with alpha last, rows padded, as a decoder lays them out.
    const int pitch = w * 4 + 8;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * h), 0x55);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char p = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            pixels[static_cast<std::size_t>(y * pitch + x * 4 + 3)] = p == '#' ? 255 : p == '+' ? 254 : 0;
        }
    EXPECT_EQ(largestOpaqueRect(pixels.data() + 3, w, h, pitch, 4), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargestOpaqueRect,
    ::testing::Values(Case{"all opaque", {"###", "###"}, {{0, 0}, {3, 2}}},
                      Case{"all clear", {"...", "..."}, {}},
                      Case{"nearly opaque is not opaque", {"+++", "+++"}, {}},
                      Case{"a soft edge around a core", {"+++++", "+###+", "+###+", "+++++"}, {{1, 1}, {3, 2}}},
                      // The tall bar beats the wide one: 2 x 4 against 5 x 1.
                      Case{"an L", {"##...", "##...", "##...", "#####"}, {{0, 0}, {2, 4}}},
                      Case{"a hole splits it", {"######", "##.###", "######"}, {{3, 0}, {3, 3}}},
                      Case{"top right corner", {"..###", "..###", "....."}, {{2, 1}, {3, 2}}},
                      Case{"one pixel", {"...", ".#.", "..."}, {{1, 1}, {1, 1}}}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
