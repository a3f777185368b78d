// A picture cut down to what it shows (the asset folder's trim.tsv says where it was cut from)
// is the whole picture to everything but the pixels drawn: its size, box and hit test are the
// whole picture's, and an unscaled sprite of it puts the same pixels on the screen.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/engine_harness.h"
#include "tests/harness/temp_folder.h"

namespace {

using namespace eng;

constexpr int kWidth = 48, kHeight = 37;            // the whole picture (odd, so centring halves a pixel)
constexpr int kLeft = 13, kTop = 9, kCutW = 20, kCutH = 14;  // where its pixels are

// A picture with a few colours and a soft, half-clear edge inside a clear margin.
std::uint32_t pixelAt(int x, int y) {
    if (x < kLeft || y < kTop || x >= kLeft + kCutW || y >= kTop + kCutH) return 0;
    const bool edge = x == kLeft || y == kTop || x == kLeft + kCutW - 1 || y == kTop + kCutH - 1;
    const std::uint32_t alpha = edge ? 0x60 : 0xff;
    const auto r = static_cast<std::uint32_t>(x * 11 % 256), g = static_cast<std::uint32_t>(y * 17 % 256);
    return alpha << 24 | r << 16 | g << 8 | 0x40;
}

void writePicture(const std::filesystem::path& file, int left, int top, int width, int height) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb[static_cast<std::size_t>(y * width + x)] = pixelAt(left + x, top + y);
    ASSERT_TRUE(sdl::writeFastPng(file, argb.data(), width, height, width * 4, true).ok());
}

class CutPicture : public ::testing::Test {
protected:
    CutPicture() {
        writePicture(folder.path() / "whole.png", 0, 0, kWidth, kHeight);
        writePicture(folder.path() / "cut.png", kLeft, kTop, kCutW, kCutH);
        // Named in the table, but the file is no longer its cut's size.
        writePicture(folder.path() / "stale.png", kLeft, kTop, kCutW, kCutH + 1);
        std::ofstream(folder.path() / "trim.tsv")
            << "file\tfull_width\tfull_height\tleft\ttop\twidth\theight\n"
            << "cut.png\t48\t37\t13\t9\t20\t14\n"
            << "stale.png\t48\t37\t13\t9\t20\t14\n";
        h = std::make_unique<EngineHarness>(EngineHarness::Options{.drawing = true, .assets = folder.path()});
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        h->director().runWithScene(std::move(s));
    }

    // The screen after one frame with only `sprite` on it.
    sdl::ImagePixels shot(std::unique_ptr<Sprite> sprite) {
        Node* shown = scene->addChild(std::move(sprite));
        h->frames(1);
        const auto file = folder.path() / "shot.png";
        EXPECT_TRUE(h->director().services().renderer->saveScreenshot(file).ok());
        shown->removeFromParent();
        h->frames(1);
        auto pixels = sdl::readPixels(file);
        return pixels ? *pixels : sdl::ImagePixels{};
    }

    TempFolder folder;
    std::unique_ptr<EngineHarness> h;
    Scene* scene = nullptr;
};

struct Placement {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
};

TEST_F(CutPicture, HasTheWholePicturesSizeBoxAndHitTest) {
    const Placement placements[] = {
        {"centred", {100, 80}, {0.5f, 0.5f}, 1, 1, 0},
        {"from_a_corner", {300.5f, 200}, {0, 0}, 1, 1, 0},
        {"scaled_and_turned", {500, 300}, {0.2f, 0.7f}, 1.7f, 0.6f, 33},
        {"mirrored", {700, 400}, {1, 1}, -1, 2, 0},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        auto whole = Sprite::create(h->director(), "whole.png", p.position);
        auto cut = Sprite::create(h->director(), "cut.png", p.position);
        for (Sprite* s : {whole.get(), cut.get()}) {
            s->setAnchor(p.anchor);
            s->setScale(p.scaleX, p.scaleY);
            s->setRotation(p.rotation);
        }
        EXPECT_EQ(cut->contentSize(), (Size{kWidth, kHeight}));
        EXPECT_EQ(cut->boundingBox(), whole->boundingBox());
        // A touch on the clear margin, just inside the box's corner, lands on it as on the whole picture.
        const Rect box = cut->boundingBox();
        for (Vec2 touch : {box.origin, Vec2{box.maxX(), box.maxY()}, Vec2{box.maxX() + 0.5f, box.minY()}})
            EXPECT_EQ(cut->boundingBox().contains(touch), whole->boundingBox().contains(touch));
    }
}

TEST_F(CutPicture, DrawsTheSamePixelsAsTheWholePicture) {
    struct Case {
        const char* name;
        Vec2 position;
        int opacity;
        Color3 tint;
    };
    const Case cases[] = {
        {"on_whole_points", {200, 150}, 255, {255, 255, 255}},
        {"centred_on_half_a_point", {201, 151.5f}, 255, {255, 255, 255}},
        {"half_clear_and_tinted", {400, 300}, 128, {255, 120, 60}},
        {"past_the_right_and_top_edges", {1090, 632}, 255, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto make = [&](const char* picture) {
            auto s = Sprite::create(h->director(), picture, c.position);
            s->setOpacity(c.opacity);
            s->setColor(c.tint);
            return s;
        };
        const auto whole = shot(make("whole.png"));
        const auto cut = shot(make("cut.png"));
        ASSERT_EQ(whole.width, 1096);
        ASSERT_EQ(cut.argb.size(), whole.argb.size());
        int differing = 0, lit = 0;
        for (std::size_t i = 0; i < whole.argb.size(); ++i) {
            differing += cut.argb[i] != whole.argb[i];
            lit += (whole.argb[i] & 0xffffffu) != 0;
        }
        EXPECT_GT(lit, 0) << "the picture is on the screen";
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(CutPicture, AFileThatIsNotItsCutsSizeIsDrawnAsItIs) {
    auto stale = Sprite::create(h->director(), "stale.png", {100, 100});
    EXPECT_EQ(stale->contentSize(), (Size{kCutW, kCutH + 1}));
}

}  // namespace
