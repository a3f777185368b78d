// A scene built while its pictures are still being decoded decodes nothing itself: its sprites
// know their sizes at once and draw their pictures when they arrive.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/picture_handle.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/engine_harness.h"
#include "tests/harness/passing_renderer.h"
#include "engine/scene/picture_cache.h"
#include "engine/scene/asset_preloader.h"

namespace {

using namespace eng;

// Passes everything on; decoding waits until the gate is opened, and notes the thread it runs
// on. What is drawn in the last frame is kept.
class GatedDecoder final : public PassingRenderer {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    int decodesOn(std::thread::id thread) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& id : decoders_) n += id == thread;
        return n;
    }
    // A decode waited at the closed gate until it gave up: someone waited for it.
    std::atomic<bool> heldUp{false};
    bool drew(const PictureHandle& picture) const { return picture.texture() && drawn_.contains(picture.texture()); }

    std::unique_ptr<DecodedPicture> decodePicture(const std::filesystem::path& file) override {
        {
            std::unique_lock lock(mutex_);
            decoders_.push_back(std::this_thread::get_id());
            ++decoding_;
            // Never reached while the cache works: a build waiting for a decode at the closed
            // gate would hang the test instead of failing it.
            if (!opened_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; })) heldUp = true;
        }
        auto decoded = PassingRenderer::decodePicture(file);
        std::lock_guard lock(mutex_);
        --decoding_;
        opened_.notify_all();
        return decoded;
    }
    // Opens the gate and waits until the decodes it held have ended: for decodes their loader
    // does not wait for, before the renderer they use goes.
    void openAndLetThemEnd() {
        open();
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return decoding_ == 0; });
    }
    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override {
        {
            std::lock_guard lock(mutex_);
            decoders_.push_back(std::this_thread::get_id());
        }
        return PassingRenderer::loadPicture(file);
    }
    void beginFrame() override {
        drawn_.clear();
        PassingRenderer::beginFrame();
    }
    void drawTexture(const Texture& t, Rect region, const Affine& m, const QuadStyle& style) override {
        drawn_.insert(&t);
        PassingRenderer::drawTexture(t, region, m, style);
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    int decoding_ = 0;
    std::vector<std::thread::id> decoders_;
    std::set<const Texture*> drawn_;
};

// The first picture is asked for ahead and still decoding when the scene is built; the second
// is asked for by the build itself. One of them is cut down to what it shows.
constexpr const char* kAskedAhead = "h_moreGames.png";
constexpr const char* kAskedByBuild = "p6_arm1_chr_1.png";

// The gate comes first, so that it outlives the harness's loader threads.
struct GateFirst {
    GatedDecoder gate;
};

class PicturesOnTheirWay : public GateFirst, public ::testing::Test {
protected:
    PicturesOnTheirWay() {
        gate.passTo(*h.director().services().renderer);
        h.director().services().renderer = &gate;
        h.director().runWithScene(std::make_unique<Scene>("Before"));
    }
    // Loader threads waiting at the gate are let through before the harness joins them.
    ~PicturesOnTheirWay() override { gate.open(); }

    // Builds a scene of both pictures, the first asked for ahead, while nothing can be decoded.
    void buildWhileLoading() {
        h.director().preloader().request(kAskedAhead);
        auto scene = std::make_unique<Scene>("Shown");
        ahead = scene->addChild(Sprite::create(h.director(), kAskedAhead, {300, 300}));
        byBuild = scene->addChild(Sprite::create(h.director(), kAskedByBuild, {700, 300}));
        h.director().runWithScene(std::move(scene));
    }
    const PictureHandle& pictureOf(const char* name) {
        held.push_back(h.director().pictures().get(name));
        return *held.back();
    }

    EngineHarness h{EngineHarness::Options{.drawing = true}};
    Node* ahead = nullptr;
    Node* byBuild = nullptr;
    std::vector<std::shared_ptr<const PictureHandle>> held;
};

TEST_F(PicturesOnTheirWay, TheBuildDecodesNothingAndKnowsEverySizeAtOnce) {
    buildWhileLoading();
    EXPECT_FALSE(gate.heldUp);
    EXPECT_EQ(gate.decodesOn(std::this_thread::get_id()), 0);
    const Size aheadSize = ahead->contentSize(), buildSize = byBuild->contentSize();
    EXPECT_GT(aheadSize.width, 0);
    EXPECT_GT(buildSize.width, 0);
    EXPECT_TRUE(h.director().pictures().holds(kAskedByBuild)) << "it is on its way";

    gate.open();
    h.frames(1);
    for (const char* name : {kAskedAhead, kAskedByBuild}) {
        const PictureHandle& picture = pictureOf(name);
        ASSERT_NE(picture.texture(), nullptr) << name << " arrived before the frame was drawn";
        EXPECT_TRUE(gate.drew(picture)) << name;
        EXPECT_EQ(picture.texture()->size(), picture.size()) << name << ": the size learnt early is the decoded one";
    }
    EXPECT_EQ(ahead->contentSize(), aheadSize);
    EXPECT_EQ(byBuild->contentSize(), buildSize);
    const Rect shown = pictureOf(kAskedByBuild).texture()->shown();
    EXPECT_NE(shown.size, buildSize) << "the cut picture keeps its full size";
    EXPECT_EQ(gate.decodesOn(std::this_thread::get_id()), 0);
}

// Where pictures may come a frame late, the frame after the build is not held up by them; the
// one after that waits for them.
TEST_F(PicturesOnTheirWay, AFrameLateAtMostWhereTheyMayComeLate) {
    h.director().pictures().setLateFrames(1);
    buildWhileLoading();
    h.frames(1);
    EXPECT_FALSE(gate.heldUp) << "the frame waited for a picture";
    EXPECT_EQ(pictureOf(kAskedByBuild).texture(), nullptr);
    EXPECT_FALSE(gate.drew(pictureOf(kAskedByBuild)));

    gate.open();
    h.frames(1);
    for (const char* name : {kAskedAhead, kAskedByBuild}) EXPECT_TRUE(gate.drew(pictureOf(name))) << name;
    EXPECT_EQ(gate.decodesOn(std::this_thread::get_id()), 0);
}

// A window never waits: with the decodes held up, frame after frame goes on without the
// pictures (a wait would run into the bound and count them missing), and they are drawn from
// the frame after they came.
TEST_F(PicturesOnTheirWay, NoFrameWaitsWhereTheyAreNeverWaitedFor) {
    h.director().pictures().setLateFrames(PictureCache::kNeverWait);
    h.director().pictures().setWaitBound(std::chrono::milliseconds(0));
    buildWhileLoading();
    h.frames(30);
    EXPECT_FALSE(gate.heldUp) << "a frame waited for a picture";
    EXPECT_TRUE(h.missingAssets.empty()) << "a frame waited for a picture until the bound";
    EXPECT_FALSE(gate.drew(pictureOf(kAskedByBuild)));

    gate.openAndLetThemEnd();
    h.director().pictures().setWaitBound(PictureCache::kWaitBound);  // a screenshot's wait
    h.director().pictures().awaitShown();
    h.frames(1);
    for (const char* name : {kAskedAhead, kAskedByBuild}) EXPECT_TRUE(gate.drew(pictureOf(name))) << name;
    EXPECT_TRUE(h.missingAssets.empty());
}

}  // namespace

namespace {

// A picture whose reads do not end (a file on a stalled network mirror): the frame due to show
// it waits no longer than the bound, then draws without it; it counts as missing once, keeps
// the size its header gave, and what its decode brings later is dropped.
TEST_F(PicturesOnTheirWay, APictureNotReadWithinTheBoundIsMissingAndTheFrameGoesOn) {
    h.director().pictures().setWaitBound(std::chrono::milliseconds(0));
    buildWhileLoading();
    const Size size = byBuild->contentSize();
    h.frames(1);
    EXPECT_FALSE(gate.heldUp);
    EXPECT_EQ(h.missingAssets, (std::vector<std::string>{kAskedAhead, kAskedByBuild}));
    EXPECT_EQ(byBuild->contentSize(), size);

    // The loader will not wait for decodes it gave up on: they end before the renderer goes.
    gate.openAndLetThemEnd();
    h.frames(2);
    EXPECT_EQ(h.missingAssets.size(), 2u) << "reported once";
    for (const char* name : {kAskedAhead, kAskedByBuild}) EXPECT_FALSE(gate.drew(pictureOf(name))) << name;
}

// A run told to stop (a signal came) while its frame waits for a picture stops waiting at once:
// the stop is asked while it waits, the frame is drawn, and nothing counts as missing for it.
TEST_F(PicturesOnTheirWay, AStopEndsTheWaitForAPictureAtOnce) {
    int asked = 0;
    h.director().pictures().stopWaitingWhen([&asked] { return ++asked > 3; });
    buildWhileLoading();
    h.frames(1);
    EXPECT_GT(asked, 3) << "asked while it waited";
    EXPECT_FALSE(gate.heldUp);
    EXPECT_TRUE(h.missingAssets.empty());
    EXPECT_FALSE(gate.drew(pictureOf(kAskedByBuild)));
    h.frames(1);
    EXPECT_FALSE(gate.heldUp) << "no frame waits once told to stop";

    // Nor does the run's end wait for the decodes held at the gate.
    h.director().pictures().clear();
    EXPECT_FALSE(gate.heldUp);
    gate.openAndLetThemEnd();
}

}  // namespace
