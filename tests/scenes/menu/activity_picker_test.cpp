#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "scenes/activities.h"
#include "scenes/menu/activity_picker.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// A value the picker never writes: "nothing was stored".
constexpr int kNothingStored = 9;

// A picture grows to its full size in a second.
constexpr double kGrowSeconds = 1.0;

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Every picture has grown by then.
double allGrown() {
    double last = 0;
    for (const ActivityDef& a : activities()) last = std::max(last, a.growAfter);
    return last + kGrowSeconds;
}

// The picker alone, put on the screen at t = 0. One at a time: each boots its own Director.
struct Picker {
    Picker() : h(screenOnly()) {
        h.settings().setInt("character", kNothingStored);
        h.director().runWithScene(ActivityPicker::createScene(h.director()));
    }

    eng::Node* button(std::size_t index) const {
        eng::Node* n = h.nodeWithPicture(activities()[index].pickerPicture);
        EXPECT_NE(n, nullptr) << activities()[index].pickerPicture;
        return n;
    }
    eng::ParticleEmitter* sparkles() const {
        return dynamic_cast<eng::ParticleEmitter*>(h.nodeWithPicture("p_done.plist"));
    }
    int stored() { return h.settings().getInt("character"); }
    int clicks() const { return timesPlayed(h, "m_click.mp3"); }
    int loadingStarts() const {
        int n = 0;
        for (const auto& s : h.sceneStarts)
            if (s.name == "LoadingScreen") ++n;
        return n;
    }

    // Nothing was picked: no click, no sparkles, nothing stored, no loading screen to come.
    void expectNothingPicked() {
        EXPECT_EQ(clicks(), 0);
        EXPECT_EQ(stored(), kNothingStored);
        ASSERT_NE(sparkles(), nullptr);
        EXPECT_FALSE(sparkles()->emitting());
    }

    GameHarness h;
};

class PickerTest : public ::testing::Test, protected Picker {};

TEST_F(PickerTest, AsksForAnAdvertAtOnceAndGreetsASecondLater) {
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});
    stepTo(h, 1.0 - kFrame);
    EXPECT_EQ(timesPlayed(h, "m_select.mp3"), 0);
    stepTo(h, 1.0);
    EXPECT_EQ(timesPlayed(h, "m_select.mp3"), 1);
    stepTo(h, 5.0);
    EXPECT_EQ(h.sound.files(), std::vector<std::string>{"m_select.mp3"});
    EXPECT_EQ(h.commands, std::vector<std::string>{"cacheSlot1"});
}

class GrowingButtonTest : public PickerTest, public ::testing::WithParamInterface<std::size_t> {};

// A picture that has not started growing cannot be touched; one half grown is picked and
// stays half grown; a second later the loading screen fades in over 0.8 s.
TEST_P(GrowingButtonTest, PicksAButtonOnlyOnceItGrowsAndKeepsItsSize) {
    const std::size_t index = GetParam();
    const ActivityDef& a = activities()[index];
    const eng::Size full = button(index)->contentSize();
    ASSERT_GT(full.width, 0) << "the picture is in the asset pack";
    // Inside the picture at half its size, and so at any larger size.
    const eng::Vec2 spot{a.pickerPlace.x, a.pickerPlace.y + full.height / 4};

    stepTo(h, a.growAfter);
    h.tap(spot);
    expectNothingPicked();

    stepTo(h, a.growAfter + kGrowSeconds / 2);
    EXPECT_NEAR(button(index)->scale(), 0.5f, kPosTol);
    const double touchedAt = h.now();
    h.tap(spot);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(stored(), static_cast<int>(index));
    ASSERT_NE(sparkles(), nullptr);
    EXPECT_TRUE(sparkles()->emitting());
    EXPECT_NEAR(sparkles()->position().x, spot.x, kPosTol);
    EXPECT_NEAR(sparkles()->position().y, spot.y, kPosTol);

    stepTo(h, touchedAt + 1.0 - kFrame);
    EXPECT_EQ(loadingStarts(), 0);
    EXPECT_NEAR(button(index)->scale(), 0.5f, kPosTol);
    stepTo(h, touchedAt + 1.0);
    ASSERT_EQ(loadingStarts(), 1);
    EXPECT_NEAR(lastStart(h).time, touchedAt + 1.0, kTimeTol);
    EXPECT_FLOAT_EQ(lastStart(h).fade, 0.8f);
    stepTo(h, touchedAt + 1.8);
    EXPECT_EQ(h.sceneName(), "LoadingScreen");
}

INSTANTIATE_TEST_SUITE_P(Picker, GrowingButtonTest, ::testing::Range<std::size_t>(0, activities().size()),
                         [](const auto& test) { return "Button" + std::to_string(test.param + 1); });

TEST_F(PickerTest, WhereALaterButtonWillGrowNothingHappensBeforeIt) {
    for (std::size_t i = 1; i < activities().size(); ++i) {
        const ActivityDef& a = activities()[i];
        const eng::Size full = button(i)->contentSize();
        ASSERT_GT(full.width, 0) << "the picture is in the asset pack";
        stepTo(h, a.growAfter);
        // The middle of where the full-size picture will stand, and the very point it stands
        // on: a box with no area holds no point, not even its own corner.
        h.tap({a.pickerPlace.x, a.pickerPlace.y + full.height / 2});
        h.tap(a.pickerPlace);
    }
    expectNothingPicked();
}

// Drawn later, a higher-numbered button sits on top where two overlap; the lower-numbered one
// is picked all the same. The pack's pictures never overlap, so one is moved.
TEST(PickerOverlapTest, WhereTwoButtonsOverlapTheLowerNumberedOneIsPicked) {
    const std::pair<std::size_t, std::size_t> pairs[] = {{0, 1}, {2, 4}};
    for (const auto& [lower, higher] : pairs) {
        Picker t;
        stepTo(t.h, allGrown());
        const eng::Rect under = t.h.screenBox(*t.button(lower));
        t.button(higher)->setPosition({under.maxX(), under.origin.y + under.size.height / 2});
        const eng::Rect over = t.h.screenBox(*t.button(higher));
        const eng::Vec2 spot{(under.maxX() + over.minX()) / 2, (std::max(under.minY(), over.minY()) + under.maxY()) / 2};
        ASSERT_TRUE(under.contains(spot) && over.contains(spot));
        t.h.tap(spot);
        EXPECT_EQ(t.stored(), static_cast<int>(lower)) << "buttons " << lower + 1 << " and " << higher + 1;
        EXPECT_EQ(t.clicks(), 1);
    }
}

// Grown, every picture stands wholly on the screen and apart from the others, so a child can
// touch each one; they come up one after the other in the table's order.
TEST_F(PickerTest, GrownPicturesAreOnScreenApartAndComeUpInTurn) {
    stepTo(h, allGrown());
    const eng::Rect screen{{0, 0}, {1096, 640}};
    for (std::size_t i = 0; i < activities().size(); ++i) {
        SCOPED_TRACE(activities()[i].pickerPicture);
        const eng::Rect box = h.screenBox(*button(i));
        EXPECT_FALSE(box.empty());
        EXPECT_TRUE(screen.contains(box.origin) && screen.contains({box.maxX(), box.maxY()}));
        for (std::size_t j = i + 1; j < activities().size(); ++j) {
            EXPECT_FALSE(overlap(box, h.screenBox(*button(j)))) << activities()[j].pickerPicture;
        }
        if (i > 0) {
            EXPECT_GT(activities()[i].growAfter, activities()[i - 1].growAfter);
        }
    }
}

TEST_F(PickerTest, ASecondTouchIsIgnored) {
    stepTo(h, allGrown());
    const eng::Vec2 first = centreOf(h.screenBox(*button(0)));
    h.tap(first);
    const double touchedAt = h.now();
    stepTo(h, allGrown() + 0.3);
    h.tap(centreOf(h.screenBox(*button(1))));
    stepTo(h, allGrown() + 0.6);
    h.tap(first);

    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_NEAR(sparkles()->position().x, first.x, kPosTol);
    stepTo(h, allGrown() + 3.0);
    ASSERT_EQ(loadingStarts(), 1);
    EXPECT_NEAR(lastStart(h).time, touchedAt + 1.0, kTimeTol);
}

TEST_F(PickerTest, TouchingTheBackgroundDoesNothing) {
    stepTo(h, allGrown());
    std::vector<eng::Rect> boxes;
    for (std::size_t i = 0; i < activities().size(); ++i) boxes.push_back(h.screenBox(*button(i)));
    const auto spot = pointInsideOnly({{0, 0}, {1096, 640}}, boxes);
    ASSERT_TRUE(spot.has_value());
    h.tap(*spot);
    h.drag(*spot, {548, 320});
    expectNothingPicked();
    stepTo(h, allGrown() + 3.0);
    EXPECT_EQ(loadingStarts(), 0);
}

// The picker's back key goes home, as an Android child expects.
TEST_F(PickerTest, BackGoesHomeWithAnAdvert) {
    stepTo(h, 0.5);
    h.back();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(h.commands, (std::vector<std::string>{"cacheSlot1", "showSlot1"}));
    EXPECT_EQ(lastStart(h).name, "Home");
    EXPECT_NEAR(lastStart(h).time, 0.5, kTimeTol);
    EXPECT_FLOAT_EQ(lastStart(h).fade, 1.0f);
    stepTo(h, 1.5);
    EXPECT_EQ(h.sceneName(), "Home");
    EXPECT_EQ(timesPlayed(h, "m_select.mp3"), 0) << "the greeting went with the picker";
}

TEST_F(PickerTest, BackAfterAChoiceStillGoesHomeAndTheLoadingScreenNeverComes) {
    stepTo(h, allGrown());
    h.tap(centreOf(h.screenBox(*button(3))));
    stepTo(h, allGrown() + 0.5);
    h.back();
    stepTo(h, allGrown() + 4.0);
    EXPECT_EQ(h.sceneName(), "Home");
    EXPECT_EQ(loadingStarts(), 0);
}

}  // namespace
