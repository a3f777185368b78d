// The picture cache holds what the scenes on screen show and what was asked for ahead for the
// scenes to come, and lets go of the rest at a scene change.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "tests/harness/engine_harness.h"
#include "engine/scene/picture_cache.h"
#include "engine/scene/asset_preloader.h"

namespace {

using namespace eng;

constexpr const char* kShownFirst = "h_play.png";
constexpr const char* kShownNext = "h_rate.png";
constexpr const char* kAskedAhead = "h_moreGames.png";

class PictureRelease : public ::testing::Test {
protected:
    // A scene showing `picture`, built (and its picture looked up) before it is asked for.
    std::unique_ptr<Scene> sceneShowing(const char* picture) {
        auto scene = std::make_unique<Scene>(picture);
        scene->addChild(Sprite::create(h.director(), picture, {300, 300}));
        return scene;
    }
    // Fades over to a scene showing `picture` and steps until the old scene is gone.
    void changeTo(const char* picture) {
        h.director().replaceScene(sceneShowing(picture), 0.5f);
        h.advance(0.6);
    }
    std::weak_ptr<const PictureHandle> held(const char* picture) { return h.director().pictures().get(picture); }

    EngineHarness h;
};

TEST_F(PictureRelease, LetsGoOfAPictureNoSceneShowsAndLoadsItAgainWhenAsked) {
    auto firstScene = sceneShowing(kShownFirst);
    const std::weak_ptr<const PictureHandle> first = held(kShownFirst);
    const Size size = first.lock()->size();
    h.director().runWithScene(std::move(firstScene));
    h.frames(1);

    h.director().replaceScene(sceneShowing(kShownNext), 0.5f);
    h.advance(0.25);
    EXPECT_FALSE(first.expired()) << "the old scene is drawn while the fade runs";
    h.advance(0.35);
    EXPECT_TRUE(first.expired()) << "nothing shows it once the old scene is gone";
    EXPECT_FALSE(h.director().pictures().holds(kShownFirst));
    EXPECT_TRUE(h.director().pictures().holds(kShownNext));

    changeTo(kShownFirst);
    auto* sprite = dynamic_cast<Sprite*>(h.scene()->children().front().get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), size) << "loaded again, whole";
    EXPECT_TRUE(h.director().pictures().holds(kShownFirst));
    EXPECT_FALSE(h.director().pictures().holds(kShownNext));
}

// A loading screen asks ahead for the scene after it: what is asked for ahead waits for the
// next scene and the one after, and goes when neither showed it.
TEST_F(PictureRelease, APictureAskedForAheadWaitsForTheNextTwoScenesButNoLonger) {
    h.director().runWithScene(sceneShowing(kShownFirst));
    h.director().preloader().request(kAskedAhead);
    h.director().preloader().finish();
    h.frames(1);

    const bool heldAfter[] = {true, true, false};
    const char* shows[] = {kShownNext, kShownFirst, kShownNext};
    for (int change = 0; change < 3; ++change) {
        changeTo(shows[change]);
        EXPECT_EQ(h.director().pictures().holds(kAskedAhead), heldAfter[change]) << "after change " << change + 1;
    }

    // Asked for again, it is loaded again.
    h.director().preloader().request(kAskedAhead);
    h.director().preloader().finish();
    EXPECT_TRUE(h.director().pictures().holds(kAskedAhead));
}

TEST_F(PictureRelease, HoldsThePicturesOfTheScenesOnScreenAndNoMore) {
    h.director().runWithScene(sceneShowing(kShownFirst));
    h.frames(1);
    const std::size_t one = h.director().pictures().heldBytes();
    EXPECT_GT(one, 0u);
    for (int round = 0; round < 3; ++round) {
        changeTo(kShownNext);
        changeTo(kShownFirst);
    }
    EXPECT_EQ(h.director().pictures().heldBytes(), one);
}

}  // namespace
