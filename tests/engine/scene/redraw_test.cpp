// A frame redraws what changed in it and nothing more: nothing at all on a still screen.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

using namespace eng;

constexpr Size kDesign{320, 240};

struct Plain final : Texture {
    explicit Plain(Size s) : size(s) {}
    Size pixelSize() const override { return size; }
    Size size;
};

// Draws its picture over its content, tinted with its colour.
struct Picture final : Node {
    explicit Picture(const Texture& t) : texture(&t) { setContentSize(t.size()); }
    void draw(Renderer& r, const DrawState& s) const override {
        r.drawTexture(*texture, Rect{{0, 0}, texture->size()}, s.toDesign, QuadStyle{color(), s.opacity, false});
    }
    const Texture* texture;
};

// Keeps its frame on a grid of one pixel a design point and records what it is asked to do.
struct Recorder final : Renderer {
    std::optional<PixelGrid> pixelGrid() const override {
        return PixelGrid{Affine{1, 0, 0, -1, 0, kDesign.height}, kDesign};
    }
    bool keepsFrame() const override { return ended; }
    bool showsLastFrame() const override { return ended && !lost; }
    std::shared_ptr<Texture> loadPicture(const std::filesystem::path&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::filesystem::path&, int, std::string_view) override { return nullptr; }
    void beginFrame() override {
        ++whole;
        ended = false;
    }
    void beginKeptFrame() override {
        ++kept;
        ended = false;
    }
    void redrawArea(const PixelBox& area) override { areas.push_back(area); }
    void drawTexture(const Texture& t, Rect, const Affine&, const QuadStyle&) override { drawn.push_back(&t); }
    void drawDot(Vec2, float, Color3, float, bool) override {}
    void fillFrame(Color3, float) override {}
    void fillRect(Rect, Color3, float) override {}
    void endFrame() override {
        ++ends;
        ended = true;
        lost = false;
    }
    WriteError saveScreenshot(const std::filesystem::path&) override { return WriteError("no"); }

    void forget() {
        whole = kept = ends = 0;
        areas.clear();
        drawn.clear();
    }
    int whole = 0, kept = 0, ends = 0;
    std::vector<PixelBox> areas;
    std::vector<const Texture*> drawn;
    bool ended = false, lost = false;
};

// A node's box on the recorder's grid (y down).
PixelBox onGrid(const Node& n) {
    const Rect b = n.boundingBox();
    return {static_cast<int>(b.minX()), static_cast<int>(kDesign.height - b.maxY()), static_cast<int>(b.maxX()),
            static_cast<int>(kDesign.height - b.minY())};
}

PixelBox around(const PixelBox& a, const PixelBox& b, int margin) {
    return {std::min(a.x0, b.x0) - margin, std::min(a.y0, b.y0) - margin, std::max(a.x1, b.x1) + margin,
            std::max(a.y1, b.y1) + margin};
}

bool covers(const std::vector<PixelBox>& areas, const PixelBox& box) {
    // Each pixel of the box lies in one of the areas.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            bool in = false;
            for (const PixelBox& a : areas) in = in || a.contains(PixelBox{x, y, x + 1, y + 1});
            if (!in) return false;
        }
    return true;
}

class Redraw : public ::testing::Test {
public:
    Redraw() : director(services()) {
        director.setDesignResolution(kDesign, Director::Fit::Exact);
        auto scene = std::make_unique<Scene>("Still");
        mover = scene->addChild(std::make_unique<Picture>(card));
        mover->setPosition({100, 100});
        bystander = scene->addChild(std::make_unique<Picture>(other));
        bystander->setPosition({260, 200});
        director.runWithScene(std::move(scene));
        director.step(1.0 / 60);
        recorder.forget();
    }
    Services services() {
        Services s;
        s.renderer = &recorder;
        return s;
    }
    Recorder recorder;
    Plain card{{20, 16}}, other{{24, 24}}, wide{{40, 10}};
    Director director;
    Picture* mover = nullptr;
    Picture* bystander = nullptr;
};

TEST_F(Redraw, AStillFrameIsNeitherDrawnNorShown) {
    for (int i = 0; i < 30; ++i) director.step(1.0 / 60);
    EXPECT_EQ(recorder.whole + recorder.kept + recorder.ends, 0);
    EXPECT_TRUE(recorder.drawn.empty());
    EXPECT_FALSE(director.lastFrameCost().drawn);
    // A node set to what it already is changes nothing either.
    mover->setPosition(mover->position());
    mover->setOpacity(255);
    director.step(1.0 / 60);
    EXPECT_EQ(recorder.ends, 0);

    // The output lost it (the window was uncovered): shown again, and nothing redrawn.
    recorder.lost = true;
    director.step(1.0 / 60);
    EXPECT_EQ(recorder.kept, 1);
    EXPECT_EQ(recorder.ends, 1);
    EXPECT_TRUE(recorder.areas.empty());
    EXPECT_TRUE(recorder.drawn.empty());
}

TEST_F(Redraw, AChangedNodeRedrawsItsOldAndNewBoxAndNothingElse) {
    struct Change {
        const char* what;
        std::function<void(Redraw&)> make;
        bool gone = false;
    };
    const Change changes[] = {
        {"moved a little", [](Redraw& t) { t.mover->setPosition({106, 103}); }},
        {"moved far", [](Redraw& t) { t.mover->setPosition({30, 40}); }},
        {"faded", [](Redraw& t) { t.mover->setOpacity(120); }},
        {"tinted", [](Redraw& t) { t.mover->setColor({200, 10, 10}); }},
        {"scaled", [](Redraw& t) { t.mover->setScale(1.5f); }},
        {"turned", [](Redraw& t) { t.mover->setRotation(20); }},
        {"re-pictured",
         [](Redraw& t) {
             t.mover->texture = &t.wide;
             t.mover->setContentSize(t.wide.size);
         }},
        {"hidden", [](Redraw& t) { t.mover->setVisible(false); }, true},
        {"removed", [](Redraw& t) { t.mover->removeFromParent(); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Back to where each case starts (removing comes last), drawn in full.
        mover->texture = &card;
        mover->setContentSize(card.size);
        mover->setPosition({100, 100});
        mover->setOpacity(255);
        mover->setColor({});
        mover->setScale(1);
        mover->setRotation(0);
        mover->setVisible(true);
        director.drawWholeFrame();
        recorder.forget();

        const PixelBox before = onGrid(*mover);
        c.make(*this);
        const PixelBox after = c.gone ? before : onGrid(*mover);
        director.step(1.0 / 60);
        ASSERT_EQ(recorder.kept, 1);
        EXPECT_EQ(recorder.whole, 0);
        EXPECT_EQ(recorder.ends, 1);
        EXPECT_TRUE(covers(recorder.areas, before));
        EXPECT_TRUE(covers(recorder.areas, after));
        // Within a few pixels of the two boxes (a turned or scaled picture may reach its
        // neighbours), and the node far away is not drawn again.
        const PixelBox most = around(before, after, 3);
        for (const PixelBox& a : recorder.areas) EXPECT_TRUE(most.contains(a));
        for (const Texture* t : recorder.drawn) EXPECT_NE(t, &other);
        EXPECT_EQ(recorder.drawn.empty(), c.gone);
    }
}

TEST_F(Redraw, AFadeOrANewSceneRedrawsTheWholeFrame) {
    auto next = std::make_unique<Scene>("Next");
    next->addChild(std::make_unique<Picture>(wide))->setPosition({50, 50});
    director.replaceScene(std::move(next), 0.5f);
    for (int i = 0; i < 40; ++i) director.step(1.0 / 60);
    EXPECT_EQ(recorder.kept, 0);
    EXPECT_EQ(recorder.whole, recorder.ends);
    EXPECT_GE(recorder.whole, 29);  // every frame of the fade, and the first of the new scene
    recorder.forget();
    director.step(1.0 / 60);
    EXPECT_EQ(recorder.ends, 0);
}

}  // namespace
