#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "tests/harness/temp_folder.h"

namespace {

using namespace eng;

constexpr Size kDesign{1096, 640};

// A 32 x 32 white picture on disk, drawn by the renderer itself.
std::filesystem::path whiteSquare(const TempFolder& folder) {
    auto r = sdl::SdlRenderer::createHeadless({32, 32}, {32, 32});
    r->beginFrame();
    r->fillFrame({255, 255, 255}, 1);
    r->endFrame();
    const auto file = folder.path() / "white.png";
    EXPECT_TRUE(r->saveScreenshot(file).ok());
    return file;
}

// A square turned 45 degrees, drawn on an output stretched unevenly (800 x 700 for the
// 1096 x 640 design area), must land on exactly the pixels the design shape covers: a
// rhombus squashed and stretched with the screen, not a turned square.
TEST(SdlRenderer, ATurnedPictureKeepsItsShapeUnderAnUnevenStretch) {
    TempFolder folder;
    const auto picture = whiteSquare(folder);
    constexpr int kWidth = 800, kHeight = 700;
    auto r = sdl::SdlRenderer::createHeadless({kWidth, kHeight}, kDesign);
    ASSERT_NE(r, nullptr);
    const auto texture = r->loadPicture(picture);
    ASSERT_NE(texture, nullptr);

    constexpr Vec2 kCentre{548, 320};
    constexpr float kHalf = 100;  // the square is 200 design points a side
    const float k = std::sqrt(0.5f);
    const float s = 2 * kHalf / 32;
    // Scaled to 200 x 200, turned 45 degrees, the picture's centre (16, 16) on the screen's.
    const float a = s * k, b = -s * k, c = s * k, d = s * k;
    const Affine toDesign{a, b, c, d, kCentre.x - (a + c) * 16, kCentre.y - (b + d) * 16};
    r->beginFrame();
    r->drawTexture(*texture, Rect{{0, 0}, {32, 32}}, toDesign, QuadStyle{{255, 255, 255}, 1, false});
    r->endFrame();
    ASSERT_TRUE(r->saveScreenshot(folder.path() / "shot.png").ok());
    const auto shot = sdl::readPixels(folder.path() / "shot.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, kWidth);

    int wrong = 0, inside = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            // The pixel's centre in design points, and in the square's own turned axes.
            const float x = (static_cast<float>(px) + 0.5f) * kDesign.width / kWidth - kCentre.x;
            const float y = kDesign.height - (static_cast<float>(py) + 0.5f) * kDesign.height / kHeight - kCentre.y;
            const float along = std::abs((x + y) * k), across = std::abs((x - y) * k);
            const float reach = std::max(along, across);
            if (std::abs(reach - kHalf) < 3) continue;  // the edge itself may go either way
            const bool lit = (shot->at(px, py) & 0xffffffu) != 0;
            inside += reach < kHalf;
            wrong += lit != (reach < kHalf);
        }
    EXPECT_GT(inside, 20000);
    EXPECT_EQ(wrong, 0);
}

// A 40 x 20 picture, red on its left half and blue on its right.
std::filesystem::path redThenBlue(const TempFolder& folder) {
    auto r = sdl::SdlRenderer::createHeadless({40, 20}, {40, 20});
    r->beginFrame();
    r->fillRect(Rect{{0, 0}, {20, 20}}, {255, 0, 0}, 1);
    r->fillRect(Rect{{20, 0}, {20, 20}}, {0, 0, 255}, 1);
    r->endFrame();
    const auto file = folder.path() / "red_blue.png";
    EXPECT_TRUE(r->saveScreenshot(file).ok());
    return file;
}

// Turned by quarter and half turns (the milk carton's -90, the salt's -180), a picture is drawn
// turned, not as an unturned copy squeezed into the turned box: its blue half points where its
// right side has turned to, its red half the other way.
TEST(SdlRenderer, QuarterAndHalfTurnsDrawThePictureTurned) {
    TempFolder folder;
    const auto picture = redThenBlue(folder);
    auto r = sdl::SdlRenderer::createHeadless(kDesign, kDesign);
    const auto texture = r->loadPicture(picture);
    ASSERT_NE(texture, nullptr);
    constexpr Vec2 kCentre{548, 320};
    constexpr float kScale = 4;  // 160 x 80 on the screen
    struct Turn {
        float degrees;  // clockwise, as a node turns
        Vec2 right;     // where the picture's right side points then
    };
    for (const Turn turn : {Turn{0, {1, 0}}, Turn{-90, {0, 1}}, Turn{90, {0, -1}}, Turn{180, {-1, 0}},
                            Turn{-180, {-1, 0}}, Turn{270, {0, 1}}}) {
        const double radians = turn.degrees * 3.14159265358979323846 / 180.0;
        const float cs = static_cast<float>(std::cos(radians)) * kScale, sn = static_cast<float>(std::sin(radians)) * kScale;
        const Affine m{cs, -sn, sn, cs, kCentre.x - (cs * 20 + sn * 10), kCentre.y - (-sn * 20 + cs * 10)};
        r->beginFrame();
        r->drawTexture(*texture, Rect{{0, 0}, {40, 20}}, m, QuadStyle{{255, 255, 255}, 1, false});
        r->endFrame();
        const auto file = folder.path() / "turned.png";
        ASSERT_TRUE(r->saveScreenshot(file).ok());
        const auto shot = sdl::readPixels(file);
        ASSERT_TRUE(shot);
        // Design points 40 along the turned right side, and 40 the other way, each 20 to one side.
        auto pixel = [&](float along, float across) {
            const Vec2 p = kCentre + turn.right * along + Vec2{-turn.right.y, turn.right.x} * across;
            return shot->at(static_cast<int>(p.x), static_cast<int>(kDesign.height - p.y)) & 0xffffffu;
        };
        for (float across : {-20.0f, 20.0f}) {
            EXPECT_EQ(pixel(40, across), 0x0000ffu) << "turned " << turn.degrees << ": not blue toward its right side";
            EXPECT_EQ(pixel(-40, across), 0xff0000u) << "turned " << turn.degrees << ": not red away from it";
            EXPECT_EQ(pixel(0, 3 * across), 0u) << "turned " << turn.degrees << ": drawn wider than it is";
        }
    }
}

// The software renderer's triangles once took the game down; whatever the transform (turned,
// mirrored, squashed to nothing, far off the screen, huge), drawing one must be safe.
TEST(SdlRenderer, AnyTransformOfAPictureDrawsSafely) {
    TempFolder folder;
    const auto picture = whiteSquare(folder);
    auto r = sdl::SdlRenderer::createHeadless({800, 700}, kDesign);
    const auto texture = r->loadPicture(picture);
    ASSERT_NE(texture, nullptr);
    std::srand(11);
    auto unit = [] { return static_cast<float>(std::rand() % 2001 - 1000) / 1000.0f; };
    r->beginFrame();
    for (int i = 0; i < 1000; ++i) {
        const float reach = i % 100 == 0 ? 1e6f : 4.0f;
        const Affine m{reach * unit(), reach * unit(), reach * unit(), reach * unit(), 548 + 2000 * unit(),
                       320 + 2000 * unit()};
        const Rect region = i % 7 == 0 ? Rect{{8, 8}, {16, 16}} : Rect{{0, 0}, {32, 32}};
        r->drawTexture(*texture, region, m,
                       QuadStyle{{static_cast<std::uint8_t>(i), 200, 90}, (unit() + 1) / 2, i % 3 == 0});
    }
    r->endFrame();
    EXPECT_TRUE(r->saveScreenshot(folder.path() / "after.png").ok());
}

// A 40 x 128 curtain picture, a dark red velvet with a lighter fold down its middle, as the
// margins hang it: no pixel of it is black.
std::filesystem::path velvet(const TempFolder& folder) {
    auto r = sdl::SdlRenderer::createHeadless({40, 128}, {40, 128});
    r->beginFrame();
    r->fillFrame({90, 20, 36}, 1);
    r->fillRect(Rect{{14, 0}, {12, 128}}, {150, 40, 60}, 1);
    r->endFrame();
    const auto file = folder.path() / "velvet.png";
    EXPECT_TRUE(r->saveScreenshot(file).ok());
    return file;
}

// Windows of every shape show the curtain in every pixel of their margins: a fold's copy
// placed between pixels used to leave a black column of the cleared frame where it met the
// next copy or the picture (2560 x 1080 between the left curtain and the picture and at the
// last column, 1000 x 1000 where the folds restart).
TEST(SdlRenderer, TheCurtainFillsEveryPixelOfTheMarginsAtEveryWindowSize) {
    TempFolder folder;
    const auto picture = velvet(folder);
    int windows = 0;
    for (const int height : {600, 640, 768, 900, 1000, 1080, 1200}) {
        for (int width = 600; width <= 2600; width += 40) {
            const Size output{static_cast<float>(width), static_cast<float>(height)};
            auto r = sdl::SdlRenderer::createHeadless(output, kDesign);
            ASSERT_NE(r, nullptr);
            r->setFit(DesignFit::KeepShape);
            r->setMarginPicture(r->loadPicture(picture));
            r->beginFrame();
            r->endFrame();
            SDL_RenderSetViewport(r->sdlRenderer(), nullptr);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            ASSERT_EQ(SDL_RenderReadPixels(r->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           width * 4),
                      0);
            const Margins margins = marginsAround(output, r->designArea());
            for (const Rect& m : {margins.first, margins.second}) {
                for (int y = static_cast<int>(m.origin.y); y < static_cast<int>(m.maxY()); ++y)
                    for (int x = static_cast<int>(m.origin.x); x < static_cast<int>(m.maxX()); ++x) {
                        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                                       static_cast<std::size_t>(x)];
                        ASSERT_NE(p & 0xffffffu, 0u) << width << " x " << height << ": black at (" << x << ", " << y << ")";
                    }
            }
            windows += margins.any();
        }
    }
    EXPECT_GT(windows, 300);
}

}  // namespace
