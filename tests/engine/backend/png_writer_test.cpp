/*
 * Checks that pictures survive being written as PNG and read back, pixel for pixel. One test
 * writes a computed pattern from memory, opaque and translucent; the other draws a shipped picture
 * with the headless renderer and compares its screenshot with the picture's own file.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "tests/harness/temp_folder.h"

namespace {

using namespace eng;

// Every channel value in every position, so a swapped or dropped channel shows; rows padded
// past their width, so a pitch taken for the width shows too.
std::vector<std::uint32_t> pattern(int width, int height, int pitchPixels, bool opaque) {
    // The filler stays in the padding of each row and must not reach the file. With a width of 61
    // and a pitch of 64, pixel (0, 1) has number 61 but sits at index 64.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pitchPixels * height), 0xdeadbeef);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t i = static_cast<std::uint32_t>(y * width + x);
            const std::uint32_t a = opaque ? 0xff : (i * 7) & 0xff;
            px[static_cast<std::size_t>(y * pitchPixels + x)] = a << 24 | ((i * 3) & 0xff) << 16 | ((i * 5 + 1) & 0xff) << 8 | (i & 0xff);
        }
    return px;
}

TEST(FastPng, DecodesBackToTheSamePixels) {
    TempFolder folder;
    constexpr int kWidth = 61, kHeight = 37, kPitch = 64;
    for (const bool opaque : {true, false}) {
        const auto pixels = pattern(kWidth, kHeight, kPitch, opaque);
        const auto file = folder.path() / (opaque ? "opaque.png" : "translucent.png");
        // The pitch is in bytes, 256 here against the 244 that a row's pixels take. The last
        // argument is true only for the translucent pattern, whose alpha has to come back too.
        ASSERT_TRUE(sdl::writeFastPng(file, pixels.data(), kWidth, kHeight, kPitch * 4, !opaque).ok());
        const auto back = sdl::readPixels(file);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->width, kWidth);
        ASSERT_EQ(back->height, kHeight);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                wrong += back->at(x, y) != pixels[static_cast<std::size_t>(y * kPitch + x)];
        EXPECT_EQ(wrong, 0) << (opaque ? "opaque" : "translucent");
    }
}

// A full-screen picture drawn one to one comes back from the screenshot unchanged.
TEST(FastPng, AScreenshotOfAPictureHoldsThePicture) {
    TempFolder folder;
    const auto picture = std::filesystem::path(PELLAVO_ASSETS_DIR) / "h_bg.png";
    // Output and design area have the same size, so a design point is exactly one pixel and no
    // scaling can alter a colour.
    auto r = sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640});
    ASSERT_NE(r, nullptr);
    const auto texture = r->loadPicture(picture);
    ASSERT_NE(texture, nullptr);
    r->beginFrame();
    r->drawTexture(*texture, Rect{{0, 0}, texture->size()}, Affine{}, QuadStyle{{255, 255, 255}, 1, false});
    r->endFrame();
    ASSERT_TRUE(r->saveScreenshot(folder.path() / "shot.png").ok());

    const auto shot = sdl::readPixels(folder.path() / "shot.png");
    const auto source = sdl::readPixels(picture);
    ASSERT_TRUE(shot && source);
    ASSERT_EQ(shot->argb.size(), source->argb.size());
    EXPECT_TRUE(shot->argb == source->argb);
}

}  // namespace
