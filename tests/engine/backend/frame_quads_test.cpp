// A frame that leaves out what later opaque pictures hide is the very image drawn in full.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/image_stats.h"
#include "engine/backend/sdl/png_writer.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/render/frame_quads.h"
#include "tests/harness/temp_folder.h"

namespace {

using namespace eng;

constexpr Size kDesign{320, 240};

// A picture of `w` x `h` whose colours change from pixel to pixel (so a misplaced pixel shows)
// and whose alpha `alphaAt` gives.
std::filesystem::path picture(const TempFolder& folder, const std::string& name, int w, int h,
                              const std::function<std::uint8_t(int x, int y)>& alphaAt) {
    // Pixels are packed as alpha, red, green and blue from the top byte down, and & 255 lets the
    // colours wrap. Pixel (1, 1) of "wall" gets red 37 + 4 * 50 = 237, green 53 and blue 1. Red
    // depends on the length of the name, so "wall" and "card" have the same colours at the same
    // place, while "glass" differs.
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            argb[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint32_t>(alphaAt(x, y)) << 24 |
                                                        static_cast<std::uint32_t>((x * 37 + name.size() * 50) & 255) << 16 |
                                                        static_cast<std::uint32_t>((y * 53) & 255) << 8 |
                                                        static_cast<std::uint32_t>((x * y) & 255);
    const auto file = folder.path() / (name + ".png");
    EXPECT_TRUE(sdl::writeFastPng(file, argb.data(), w, h, w * 4, true).ok());
    return file;
}

struct Pictures {
    std::shared_ptr<Texture> wall;   // opaque throughout
    std::shared_ptr<Texture> card;   // a clear edge and a soft rim around an opaque middle
    std::shared_ptr<Texture> glass;  // translucent throughout
    std::shared_ptr<Texture> cut;    // a card cut out of a larger clear picture
    std::shared_ptr<Texture> panel;  // a large opaque middle in a soft rim
};

using Scene = std::function<void(Renderer&, const Pictures&)>;

QuadStyle plain() { return QuadStyle{{255, 255, 255}, 1, false}; }
Affine at(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }
// For 90 degrees the float cosine comes out near -4e-8 rather than 0, so even a quarter turn is
// not exactly a swap of the axes.
Affine turned(float degrees, float x, float y) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    return Affine{c, s, -s, c, x, y};
}
void draw(Renderer& r, const std::shared_ptr<Texture>& t, const Affine& m, QuadStyle style = plain()) {
    r.drawTexture(*t, Rect{{0, 0}, t->size()}, m, style);
}

// A scene draws through the Renderer interface, so it can be handed a FrameQuads list in place of
// a real renderer. The fade goes on last, and at 1 the black alone hides a scene's single card. A
// case that sets leavesSomethingOut to false is still compared pixel by pixel.
struct Case {
    const char* what;
    Scene scene;
    float fade = 0;
    bool leavesSomethingOut = true;  // on a grid of whole design points
};

const Case kCases[] = {
    {"an opaque picture over another",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.wall, at(30, 30));                     // wholly under the next
         // The wall is 60 by 45, so doubled at (10, 10) it covers x 10 to 130 and y 10 to 100,
         // which takes in the first wall's 30 to 90 by 30 to 75.
         draw(r, p.wall, Affine{2, 0, 0, 2, 10, 10});      // scaled, over it
         draw(r, p.card, at(100, 20));                    // half under the wall after it
         draw(r, p.wall, at(110, 40));
     }},
    {"a translucent picture under and over an opaque one",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.glass, at(20, 20));
         draw(r, p.card, at(10, 10));
         draw(r, p.glass, at(30, 25));
         draw(r, p.card, at(65, 55));
         draw(r, p.wall, at(60, 50), QuadStyle{{255, 255, 255}, 0.6f, false});  // not at full opacity
         draw(r, p.glass, at(100, 60));
         draw(r, p.wall, at(95, 55), QuadStyle{{255, 255, 255}, 1, true});  // added, not painted over
         // Covers x 5 to 65 and y 5 to 50. That hides the first glass (20 to 50 both ways) and the
         // first card (10 to 46 by 10 to 38) whole, but the second glass reaches y 55 and must
         // still show there.
         draw(r, p.wall, at(5, 5));
     }},
    {"a turned picture under and over",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.card, turned(30, 40, 20));
         draw(r, p.wall, Affine{1.5f, 0, 0, 1.5f, 10, 5});
         draw(r, p.wall, turned(90, 130, 20));
         draw(r, p.wall, turned(-20, 100, 60));
         draw(r, p.glass, at(100, 60));
         draw(r, p.wall, Affine{-1, 0, 0, 1, 150, 70});  // mirrored
     }},
    {"a scaled picture at half points",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.glass, Affine{1.5f, 0, 0, 1.5f, 12.5f, 14.5f});
         draw(r, p.card, Affine{0.75f, 0, 0, 0.75f, 20.5f, 20.25f});
         draw(r, p.card, Affine{1.7f, 0, 0, 1.3f, 5.5f, 8.5f});
         // At one pixel a point, edges at half points run through the middle of pixels. Whether
         // such a pixel is painted depends on the renderer's rounding; counting it as covered when
         // it is not would change the image.
         draw(r, p.wall, at(90.5f, 30.5f));
         draw(r, p.card, at(92, 32));
         draw(r, p.wall, at(88, 28));
     }},
    {"a cut picture, dots and fills, tinted",
     [](Renderer& r, const Pictures& p) {
         r.fillRect(Rect{{0, 0}, {160, 120}}, {40, 90, 200}, 1);
         draw(r, p.cut, at(-10, -5), QuadStyle{{200, 120, 255}, 1, false});
         r.drawDot({50, 50}, 20, {255, 200, 0}, 0.8f, true);
         r.drawDot({120, 90}, 12, {0, 200, 90}, 1, false);
         draw(r, p.wall, at(40, 40), QuadStyle{{90, 255, 90}, 1, false});
         r.fillRect(Rect{{100, 80}, {40.5f, 30}}, {255, 255, 255}, 1);
         r.fillRect(Rect{{10, 10}, {30, 30}}, {255, 0, 0}, 0.5f);
     }},
    {"a fade to black halfway",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.wall, at(0, 0), QuadStyle{{255, 255, 255}, 1, false});
         draw(r, p.glass, at(10, 10));
         draw(r, p.wall, Affine{2.5f, 0, 0, 2.5f, 0, 0});
         draw(r, p.card, at(60, 40));
     },
     0.45f},
    {"a frame faded to black", [](Renderer& r, const Pictures& p) { draw(r, p.card, at(10, 10)); }, 1},
    {"pictures placed beyond reckoning",
     [](Renderer& r, const Pictures& p) {
         // 3e9 is over the largest 32-bit int, and NaN fails every < and > test; converting either
         // to such an int is undefined in C++, so bounds have to be judged as floats first. The
         // huge wall spans -5e29 to about 6e31 and so lies across the whole frame.
         const float nan = std::nanf("");
         draw(r, p.card, at(30, 30));
         draw(r, p.wall, Affine{1e30f, 0, 0, 1e30f, -5e29f, -5e29f});
         draw(r, p.wall, Affine{1, 0, 0, 1, nan, 10});
         draw(r, p.glass, at(3e9f, -3e9f));
         r.fillRect(Rect{{nan, 0}, {10, 10}}, {255, 0, 0}, 1);
         r.drawDot({1e38f, 1e38f}, 1e38f, {255, 255, 255}, 1, false);
     },
     0, false},
    {"a large picture's opaque middle apart from its rim",
     [](Renderer& r, const Pictures& p) {
         draw(r, p.wall, Affine{6, 0, 0, 6, 0, 0});
         draw(r, p.panel, at(20, 30));
         // The rim is 4 pixels wide, so the opaque middle covers x 154 to 296 and y 64 to 196. It
         // hides a part of the panel drawn before it and of the wall, but what lies under the rim
         // itself must still be drawn, as the rim blends with it.
         draw(r, p.panel, at(150, 60), QuadStyle{{120, 200, 255}, 1, false});
         draw(r, p.card, at(160, 70));
         draw(r, p.panel, at(100, 20), QuadStyle{{255, 255, 255}, 0.7f, false});
         draw(r, p.panel, Affine{1.25f, 0, 0, 0.8f, 60, 100});
         draw(r, p.glass, at(40, 50));
     },
     0.3f},
    {"hundreds of small pictures that hide nothing, over a wall that hides a card",
     [](Renderer& r, const Pictures& p) {
         r.fillFrame({30, 60, 90}, 1);
         draw(r, p.card, at(30, 30));
         draw(r, p.wall, Affine{3, 0, 0, 3, 20, 20});
         // The grid has cells of 10 by 11 points, 30 to a row: i = 31 lands at x 15, y 15. A third
         // of them are 7 by 6 fills and the rest are dots, so a long run of small quads follows
         // the one wall that covers the card.
         for (int i = 0; i < 600; ++i) {
             const auto x = static_cast<float>(i % 30 * 10 + 5), y = static_cast<float>(i / 30 * 11 + 4);
             if (i % 3 == 0) r.fillRect(Rect{{x, y}, {7, 6}}, {static_cast<std::uint8_t>(i % 256), 200, 40}, 1);
             else r.drawDot({x + 3, y + 3}, 5, {255, static_cast<std::uint8_t>(i % 256), 0}, 0.9f, i % 2 == 0);
         }
     },
     0, false},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case. It
// names the parameter in failure messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class FrameQuadsImage : public ::testing::TestWithParam<std::tuple<Case, Size>> {};

// Draws the case through the frame list with culling on or off and reads the frame back.
sdl::ImagePixels drawn(const Case& c, Size output, bool culling, const TempFolder& folder, std::size_t* leftOut) {
    auto r = sdl::SdlRenderer::createHeadless(output, kDesign);
    EXPECT_NE(r, nullptr);
    // The braces fill Pictures in the order of its fields. The fourth is card.png once more, for
    // cut, which placeIn then sets inside a 70 by 60 area.
    Pictures p{r->loadPicture(folder.path() / "wall.png"), r->loadPicture(folder.path() / "card.png"),
               r->loadPicture(folder.path() / "glass.png"), r->loadPicture(folder.path() / "card.png"),
               r->loadPicture(folder.path() / "panel.png")};
    p.cut->placeIn({70, 60}, {12, 9});
    FrameQuads list;
    r->beginFrame();
    list.begin(*r);
    c.scene(list, p);
    list.fadeToBlack(c.fade);
    // What hides a quad is drawn after it, so the whole scene and the fade must be in the list
    // before culling can be decided here.
    list.finish(culling);
    r->endFrame();
    if (leftOut) *leftOut = list.leftOut() + list.drawnInPieces();
    const auto file = folder.path() / (culling ? "culled.png" : "whole.png");
    EXPECT_TRUE(r->saveScreenshot(file).ok());
    auto pixels = sdl::readPixels(file);
    EXPECT_TRUE(pixels);
    return pixels ? *pixels : sdl::ImagePixels{};
}

// The fixture's pictures: an opaque wall, a card with a soft rim, a see-through glass and a
// large panel whose rim fades in.
void writeFixturePictures(const TempFolder& folder) {
    picture(folder, "wall", 60, 45, [](int, int) { return 255; });
    // The distance to the nearest border decides the alpha: 0 is clear, 1 and 2 give 140, and from
    // 3 on the card is opaque. That leaves an opaque middle of 30 by 22 in the 36 by 28 picture,
    // and nothing outside this middle may count as hiding what is below.
    picture(folder, "card", 36, 28, [](int x, int y) -> std::uint8_t {
        const int edge = std::min({x, y, 35 - x, 27 - y});
        return edge == 0 ? 0 : edge < 3 ? 140 : 255;
    });
    picture(folder, "glass", 30, 30, [](int x, int) { return static_cast<std::uint8_t>(60 + x * 4); });
    picture(folder, "panel", 150, 140, [](int x, int y) -> std::uint8_t {
        const int edge = std::min({x, y, 149 - x, 139 - y});
        return edge < 4 ? static_cast<std::uint8_t>(edge * 60) : 255;
    });
}

TEST_P(FrameQuadsImage, LeavingOutWhatIsHiddenChangesNoPixel) {
    const auto& [c, output] = GetParam();
    TempFolder folder;
    writeFixturePictures(folder);

    std::size_t leftOut = 0;
    const auto whole = drawn(c, output, false, folder, nullptr);
    const auto culled = drawn(c, output, true, folder, &leftOut);
    ASSERT_EQ(whole.argb.size(), culled.argb.size());
    int wrong = 0;
    // The && keeps wrong from counting equal pixels; it counts all that differ, but the first
    // three alone are reported. With a width of 320, index 645 is pixel (5, 2).
    for (std::size_t i = 0; i < whole.argb.size(); ++i)
        if (whole.argb[i] != culled.argb[i] && ++wrong <= 3)
            ADD_FAILURE() << c.what << ": pixel (" << i % static_cast<std::size_t>(whole.width) << ", "
                          << i / static_cast<std::size_t>(whole.width) << ") is " << std::hex << culled.argb[i]
                          << ", not " << whole.argb[i];
    EXPECT_EQ(wrong, 0);
    // Otherwise the case shows nothing of the culling.
    if (output == kDesign && c.leavesSomethingOut) {
        // At the stretched size edges can fall inside pixels, so a case need not leave anything
        // out there; the pixels must agree all the same.
        EXPECT_GT(leftOut, 0u) << c.what;
    }
}

// The case with a card that moves under it and a glass that moves over it, at step `k`.
void withMovers(Renderer& r, const Case& c, const Pictures& p, int k) {
    // From step 0 to step 1 the card goes from (40, 30) to (63, 41). A redraw has to repaint both
    // places, or the old card would stay behind where nothing covers it.
    draw(r, p.card, at(40.0f + 23 * k, 30.0f + 11 * k));
    c.scene(r, p);
    draw(r, p.glass, Affine{1.25f, 0, 0, 1.25f, 150.0f - 31 * k, 90.0f + 7 * k});
    // This wall keeps its place but drops from full to half opacity at step 1, so comparing
    // positions alone would miss the change.
    draw(r, p.wall, at(200, 150), QuadStyle{{255, 255, 255}, k == 0 ? 1.0f : 0.5f, false});
}

sdl::ImagePixels readBack(sdl::SdlRenderer& r, const TempFolder& folder, const char* name) {
    const auto file = folder.path() / name;
    EXPECT_TRUE(r.saveScreenshot(file).ok());
    auto pixels = sdl::readPixels(file);
    EXPECT_TRUE(pixels);
    return pixels ? *pixels : sdl::ImagePixels{};
}

void expectSame(const sdl::ImagePixels& want, const sdl::ImagePixels& got, const char* what) {
    // ASSERT returns from this function and not from the test that called it, so the caller goes
    // on after a size mismatch.
    ASSERT_EQ(want.argb.size(), got.argb.size());
    int wrong = 0;
    for (std::size_t i = 0; i < want.argb.size(); ++i)
        if (want.argb[i] != got.argb[i] && ++wrong <= 3)
            ADD_FAILURE() << what << ": pixel (" << i % static_cast<std::size_t>(want.width) << ", "
                          << i / static_cast<std::size_t>(want.width) << ") is " << std::hex << got.argb[i] << ", not "
                          << want.argb[i];
    EXPECT_EQ(wrong, 0);
}

// A kept frame redrawn where it changed is the frame drawn whole; a still one is not drawn.
TEST_P(FrameQuadsImage, RedrawingWhatChangedIsTheWholeFrame) {
    // Named, not bound: the lambdas below capture them, which clang 14 refuses for bindings.
    const Case& c = std::get<0>(GetParam());
    const Size& output = std::get<1>(GetParam());
    TempFolder folder;
    writeFixturePictures(folder);
    auto open = [&] {
        auto r = sdl::SdlRenderer::createHeadless(output, kDesign);
        r->setKeepingFrame(true);
        return r;
    };
    auto load = [&](Renderer& r) {
        Pictures p{r.loadPicture(folder.path() / "wall.png"), r.loadPicture(folder.path() / "card.png"),
                   r.loadPicture(folder.path() / "glass.png"), r.loadPicture(folder.path() / "card.png"),
                   r.loadPicture(folder.path() / "panel.png")};
        p.cut->placeIn({70, 60}, {12, 9});
        return p;
    };
    auto frame = [&](sdl::SdlRenderer& r, FrameQuads& list, const Pictures& p, int k, FrameQuads::Redraw redraw) {
        list.begin(r);
        withMovers(list, c, p, k);
        list.fadeToBlack(c.fade);
        // finish tells whether a frame was begun. Unlike drawn, this lambda does not call
        // beginFrame itself, and it must call endFrame just when finish returned true.
        const bool begun = list.finish(true, redraw);
        if (begun) r.endFrame();
        return begun;
    };

    auto whole = open();
    const Pictures wp = load(*whole);
    FrameQuads wholeList;
    // The reference goes straight to step 1 on its own renderer, so nothing of step 0 can be left
    // in it.
    frame(*whole, wholeList, wp, 1, FrameQuads::Redraw::Whole);
    const auto want = readBack(*whole, folder, "whole.png");

    auto kept = open();
    const Pictures kp = load(*kept);
    FrameQuads keptList;
    frame(*kept, keptList, kp, 0, FrameQuads::Redraw::Changes);
    // Changes was asked for, but the first frame has no earlier one to differ from, so it is drawn
    // whole.
    EXPECT_EQ(keptList.lastDrawn(), FrameQuads::Drawn::Whole);
    ASSERT_TRUE(frame(*kept, keptList, kp, 1, FrameQuads::Redraw::Changes));
    // Drawing the changes alone is demanded of this one case. Elsewhere a whole redraw passes too,
    // since the pixels are what must match.
    if (std::string(c.what) == "an opaque picture over another") {
        EXPECT_EQ(keptList.lastDrawn(), FrameQuads::Drawn::Changes);
    }
    expectSame(want, readBack(*kept, folder, "moved.png"), c.what);

    // Step 1 again gives the same list, so finish returns false, endFrame is skipped and the kept
    // image must stay as it was.
    EXPECT_FALSE(frame(*kept, keptList, kp, 1, FrameQuads::Redraw::Changes)) << "still";
    EXPECT_EQ(keptList.lastDrawn(), FrameQuads::Drawn::Nothing);
    expectSame(want, readBack(*kept, folder, "still.png"), c.what);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameQuadsImage,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            // One design point a pixel, and stretched unevenly.
                                            ::testing::Values(kDesign, Size{406, 194})));

// A renderer that only records what it is given has no pixel grid: it gets every quad.
TEST(FrameQuads, ARendererWithoutAPixelGridGetsEveryQuad) {
    // Loading gives null here, which does no harm as the test draws fills and a dot but no
    // textures.
    struct Counting final : Renderer {
        int quads = 0, fills = 0;
        std::shared_ptr<Texture> loadPicture(const std::filesystem::path&) override { return nullptr; }
        std::shared_ptr<Texture> renderText(const std::filesystem::path&, int, std::string_view) override {
            return nullptr;
        }
        void beginFrame() override {}
        void drawTexture(const Texture&, Rect, const Affine&, const QuadStyle&) override { ++quads; }
        void drawDot(Vec2, float, Color3, float, bool) override { ++quads; }
        void fillFrame(Color3, float) override { ++fills; }
        void fillRect(Rect, Color3, float) override { ++fills; }
        void endFrame() override {}
        WriteError saveScreenshot(const std::filesystem::path&) override { return WriteError("no"); }
    } target;
    FrameQuads list;
    list.begin(target);
    list.fillRect(Rect{{0, 0}, {10, 10}}, {1, 2, 3}, 1);
    list.drawDot({5, 5}, 2, {1, 2, 3}, 1, false);
    // This opaque fill comes last and covers the whole frame, so culling would have reason to drop
    // the two quads before it. All three must arrive all the same: the dot counts as a quad, the
    // rectangle and the frame as fills.
    list.fillFrame({0, 0, 0}, 1);
    list.finish();
    EXPECT_EQ(target.quads, 1);
    EXPECT_EQ(target.fills, 2);
    EXPECT_EQ(list.leftOut(), 0u);
}

}  // namespace
