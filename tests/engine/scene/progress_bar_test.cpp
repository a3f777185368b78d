/*
 * Checks which part of its picture a progress bar shows at a given percentage, and where that part
 * lands on screen. Pictures here are text files holding two numbers, and the recording renderer
 * loads them as textures of that size and keeps the quads drawn since the last beginFrame. The
 * fixture writes one such picture to a temporary folder, gives the recorder to the director, and
 * only then runs an empty scene. Tests add bars to that scene, draw or step frames through the
 * harness, and compare the recorded quads or the bar's own state.
 */
#include "engine/scene/progress_bar.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace eng {
namespace {

// A picture whose file says its size ("W H"), and a renderer that keeps the quads it is given.
class SizedTexture final : public Texture {
public:
    explicit SizedTexture(Size size) : size_(size) {}
    Size pixelSize() const override { return size_; }

private:
    Size size_;
};

class QuadRecorder final : public Renderer {
public:
    struct Quad {
        Rect region;
        Affine toDesign;
    };
    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override {
        std::ifstream in(file);
        Size size;
        // Covers both a file that cannot be opened and one that does not start with two numbers:
        // either way the read fails and there is no texture.
        if (!(in >> size.width >> size.height)) return nullptr;
        return std::make_shared<SizedTexture>(size);
    }
    std::shared_ptr<Texture> renderText(const std::filesystem::path&, int, std::string_view) override { return nullptr; }
    // Clearing here lets a test count the quads of the latest frame without resetting the recorder
    // itself.
    void beginFrame() override { quads.clear(); }
    void drawTexture(const Texture&, Rect region, const Affine& toDesign, const QuadStyle&) override {
        quads.push_back({region, toDesign});
    }
    void drawDot(Vec2, float, Color3, float, bool) override {}
    void fillFrame(Color3, float) override {}
    void fillRect(Rect, Color3, float) override {}
    void endFrame() override {}
    WriteError saveScreenshot(const std::filesystem::path&) override { return WriteError("not kept"); }

    std::vector<Quad> quads;
};

::testing::AssertionResult near(Vec2 actual, Vec2 expected) {
    // A NaN coordinate makes its comparison false, so it ends in the failure below instead of
    // passing.
    if (std::abs(actual.x - expected.x) <= 0.01f && std::abs(actual.y - expected.y) <= 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                         << ", " << expected.y << ")";
}

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        std::filesystem::create_directories(assets);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before anything loads it.
        std::ofstream(assets / "stream.png") << "40 180";
        harness.director().services().renderer = &renderer;
        auto scene = std::make_unique<Scene>("Bars");
        // Taken before the move below, which hands the scene to the director; root never owns it.
        root = scene.get();
        harness.director().runWithScene(std::move(scene));
    }
    ~ProgressBarTest() override {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    // A vertical bar of the 40 × 180 picture, centred on (100, 300).
    ProgressBar* verticalBar(Vec2 midpoint) {
        auto bar = ProgressBar::create(harness.director(), "stream.png");
        // Rate 0 keeps the full width at every percentage, while rate 1 lets the height follow it.
        bar->setBarChangeRate({0, 1});
        bar->setMidpoint(midpoint);
        bar->setPosition({100, 300});
        return root->addChild(std::move(bar));
    }

    // The process id and test name keep tests that run at the same time out of each other's
    // folder. It is declared before the harness, whose options read it.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() /
        ("pellavo-bars-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    QuadRecorder renderer;  // outlives the harness, which draws with it
    EngineHarness harness{EngineHarness::Options{.assets = assets}};
    Scene* root = nullptr;
};

TEST_F(ProgressBarTest, AVerticalBarShowsThePartOfThePictureFromItsMidpoint) {
    struct Case {
        std::string_view name;
        Vec2 midpoint;
        float percent;
        Rect shown;  // in picture pixels, origin bottom-left
    };
    // On the changing axis the lower edge is midpoint × (full − shown). At 50 % the shown height
    // is 90, so midpoint 1 gives 1 × (180 − 90) = 90, midpoint 0.5 gives 45 and midpoint 0 gives
    // 0.
    const std::vector<Case> cases = {
        // Revealed from the top edge: the top of the picture shows first.
        {"from the top, 0 %", {1, 1}, 0, {{0, 180}, {40, 0}}},
        {"from the top, 50 %", {1, 1}, 50, {{0, 90}, {40, 90}}},
        {"from the top, 100 %", {1, 1}, 100, {{0, 0}, {40, 180}}},
        // Revealed from the bottom edge.
        {"from the bottom, 0 %", {0, 0}, 0, {{0, 0}, {40, 0}}},
        {"from the bottom, 50 %", {0, 0}, 50, {{0, 0}, {40, 90}}},
        {"from the bottom, 100 %", {0, 0}, 100, {{0, 0}, {40, 180}}},
        // From the middle outwards; beyond the ends the bar is full or empty.
        {"from the middle, 50 %", {0.5f, 0.5f}, 50, {{0, 45}, {40, 90}}},
        {"over full", {0, 0}, 150, {{0, 0}, {40, 180}}},
        {"below empty", {1, 1}, -20, {{0, 180}, {40, 0}}},
        {"not a number", {1, 1}, NAN, {{0, 180}, {40, 0}}},
    };
    // The bar's content starts at (80, 210) on screen.
    const Vec2 contentOrigin{80, 210};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ProgressBar* bar = verticalBar(c.midpoint);
        bar->setPercentage(c.percent);
        // The bar keeps the whole picture's size whatever it shows, so its layout does not depend
        // on the percentage.
        EXPECT_EQ(bar->contentSize(), (Size{40, 180}));
        EXPECT_EQ(bar->shownRegion(), c.shown);

        harness.director().drawFrame();
        // An empty region must give no quad at all, not a quad without area.
        if (c.shown.empty()) {
            EXPECT_TRUE(renderer.quads.empty());
        } else {
            ASSERT_EQ(renderer.quads.size(), 1u);
            EXPECT_EQ(renderer.quads[0].region, c.shown);
            // The shown part stays where it is in the picture: it does not slide.
            const Vec2 at = contentOrigin + c.shown.origin;
            // For "from the top, 50 %" the shown part starts at (80, 210 + 90) = (80, 300), and
            // its far corner is at (120, 390).
            EXPECT_TRUE(near(renderer.quads[0].toDesign.apply({0, 0}), at));
            EXPECT_TRUE(near(renderer.quads[0].toDesign.apply({c.shown.size.width, c.shown.size.height}),
                             at + Vec2{c.shown.size.width, c.shown.size.height}));
        }
        // Without this the next case would draw this bar as well, and the count of one quad would
        // fail. The pointer is not used after it.
        bar->removeFromParent();
    }
}

TEST_F(ProgressBarTest, BothAxesChangeWhenBothRatesAreSet) {
    ProgressBar* bar = verticalBar({1, 0});
    bar->setBarChangeRate({1, 1});
    // Width 40 × 0.25 = 10 starts at 1 × (40 − 10) = 30; height 180 × 0.25 = 45 starts at 0.
    bar->setPercentage(25);
    // A quarter of the width from the right edge, a quarter of the height from the bottom.
    EXPECT_EQ(bar->shownRegion(), (Rect{{30, 0}, {10, 45}}));
}

TEST_F(ProgressBarTest, ProgressToChangesThePercentageEvenlyAndEndsOnIt) {
    ProgressBar* bar = verticalBar({1, 1});
    bar->run(act::sequence(act::progressTo(0.5, 100), act::progressTo(0.25, 40)));
    // Fifteen frames are 0.25 s, half of the first action, hence 50. The next fifteen end it, and
    // the last fifteen cover the whole second action.
    harness.frames(15);
    EXPECT_NEAR(bar->percentage(), 50, 0.01);
    harness.frames(15);
    EXPECT_FLOAT_EQ(bar->percentage(), 100);
    harness.frames(15);
    EXPECT_FLOAT_EQ(bar->percentage(), 40);
    // A finished sequence must also leave the bar, not just stop changing it.
    EXPECT_EQ(bar->actionCount(), 0u);
}

TEST_F(ProgressBarTest, AMissingPictureShowsNothing) {
    // The fixture never writes this file. The bar must still be created and take a percentage,
    // with size zero, and the harness must list the name once.
    auto bar = ProgressBar::create(harness.director(), "p2_gone.png");
    bar->setPercentage(100);
    ProgressBar* shown = root->addChild(std::move(bar));
    EXPECT_EQ(shown->contentSize(), (Size{}));
    harness.director().drawFrame();
    EXPECT_TRUE(renderer.quads.empty());
    EXPECT_EQ(harness.missingAssets, (std::vector<std::string>{"p2_gone.png"}));
}

}  // namespace
}  // namespace eng
