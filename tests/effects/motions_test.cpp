/*
 * Checks the screen geometry helpers, the timing of the node motions, and the rule that raises the
 * stored highest level. The geometry tests run tables of inputs against worked results. The motion
 * tests start a motion on a node, step the fixture's clock and look at the node at chosen moments;
 * the random one foretells its places with a second generator on the same seed. The level tests
 * put a counting store in front of the real one while the rule runs, then compare the write count,
 * the file's stamp and the values read after reopening.
 */
#include "effects/motions.h"
#include "effects/screen_geometry.h"
#include "effects/progression.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/desktop_random.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "tests/effects/effects_fixture.h"

namespace {

using eng::Vec2;

class MotionsTest : public EffectsTest {};

// --- geometry ----------------------------------------------------------------------------

TEST(SwipeDirection, ReadsTheDirectionOfALongEnoughSwipe) {
    using enum screen::Swipe;
    // The screen is 1096 by 640 points and y grows upwards. A threshold is a percentage of the
    // width or the height, but the axis is chosen by points: 300 across and 300 up are 27.4 % and
    // 46.9 %, and still give no direction.
    const struct {
        Vec2 start, end;
        float threshold;
        screen::Swipe direction;
    } cases[] = {
        {{100, 100}, {300, 110}, 10, Right},  // 200 points are 18.2 % of the width
        {{100, 100}, {300, 110}, 20, None},
        {{300, 110}, {100, 100}, 10, Left},
        {{500, 100}, {510, 300}, 10, Up},  // 200 points are 31.25 % of the height
        {{510, 300}, {500, 100}, 10, Down},
        {{510, 300}, {500, 100}, 40, None},
        {{400, 300}, {400, 300}, 0, None},
        {{400, 300}, {400, 300}, 50, None},
        {{100, 100}, {400, 400}, 0, None},  // as far across as up: no direction
        {{400, 100}, {100, 400}, 0, None},
        // The threshold must be passed, not met: 274 points are 25 % of the width, 160 of the height.
        {{0, 0}, {274, 10}, 25, None},
        {{0, 0}, {274, 10}, 24.9f, Right},
        {{0, 0}, {10, 160}, 25, None},
        {{0, 0}, {10, 160}, 24.9f, Up},
        // The same 300 points are measured against the width across and the height up.
        {{0, 0}, {300, 0}, 30, None},
        {{0, 0}, {0, 300}, 30, Up},
        {{0, 0}, {0, 0}, -1, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::swipeDirection(c.start, c.end, c.threshold), c.direction)
            << "(" << c.start.x << ", " << c.start.y << ") to (" << c.end.x << ", " << c.end.y << ") over "
            << c.threshold << " %";
}

// The time is the distance divided by 300, times the duration: (0, 0) to (300, 400) is 500 points,
// so 5/3 s for a duration of 1. Direction does not matter, and a node already there needs 0 s.
TEST_F(MotionsTest, TimeToReachIsTheDurationAtThreeHundredPointsPerUnit) {
    const struct {
        float duration;
        Vec2 from, to;
        float seconds;
    } cases[] = {
        {1.0f, {0, 0}, {300, 400}, 5.0f / 3.0f},
        {2.0f, {100, 100}, {100, 100}, 0},
        {0.5f, {548, 320}, {248, 320}, 0.5f},
        {3.0f, {10, -20}, {10, 580}, 6.0f},
        {1.0f, {300, 400}, {0, 0}, 5.0f / 3.0f},
    };
    auto* node = add(eng::Sprite::create(h.director()));
    for (const auto& c : cases) {
        node->setPosition(c.from);
        EXPECT_NEAR(screen::timeToReach(c.duration, node, c.to), c.seconds, 1e-5f)
            << c.duration << " from (" << c.from.x << ", " << c.from.y << ")";
    }
}

// The corner is the position less half the content size, moved by dx and dy; dw and dh are added
// to the size alone. At (200, 300) the corner (150, 275) moved by (5, -5) is (155, 270), and 100 x
// 50 becomes 110 x 30. To widen by 10 on each side takes -10, -10, 20, 20, as in the last case.
TEST_F(MotionsTest, BoxAroundGrowsTheUnscaledBoxAroundTheCentre) {
    const struct {
        Vec2 pos;
        float scale;
        int dx, dy, dw, dh;
        eng::Rect box;
    } cases[] = {
        {{200, 300}, 1, 0, 0, 0, 0, {{150, 275}, {100, 50}}},
        {{200, 300}, 1, 5, -5, 10, -20, {{155, 270}, {110, 30}}},
        {{200, 300}, 2, 0, 0, 0, 0, {{150, 275}, {100, 50}}},  // the scale is left out
        {{0, 0}, 1, -10, -10, 20, 20, {{-60, -35}, {120, 70}}},
    };
    auto* sprite = add(eng::Sprite::create(h.director()));
    sprite->setContentSize({100, 50});
    for (const auto& c : cases) {
        sprite->setPosition(c.pos);
        sprite->setScale(c.scale);
        EXPECT_EQ(screen::boxAround(sprite, c.dx, c.dy, c.dw, c.dh), c.box)
            << "at (" << c.pos.x << ", " << c.pos.y << ") scale " << c.scale << " grown by " << c.dx << ", " << c.dy
            << ", " << c.dw << ", " << c.dh;
    }
}

// The result is base + (ref - centre) x factor, with the centre at (548, 320). A ref of (648, 220)
// is (100, -100) off, so a factor of 0.5 moves (100, 200) to (150, 150).
TEST_F(MotionsTest, FollowRelativeOffsetsFromTheCentreByTheFactor) {
    const struct {
        Vec2 base, ref;
        float factor;
        Vec2 pos;
    } cases[] = {
        {{100, 200}, {548, 320}, 0.5f, {100, 200}},
        {{100, 200}, {648, 220}, 0.5f, {150, 150}},
        {{100, 200}, {0, 0}, -1.0f, {648, 520}},
        {{100, 200}, {1096, 640}, 0, {100, 200}},
        {{0, 0}, {748, 120}, 2.0f, {400, -400}},
    };
    auto* node = add(eng::Sprite::create(h.director()));
    for (const auto& c : cases) {
        // The node is not reset between cases, so the result must come from the base and not from
        // where the node stands.
        screen::followRelative(node, c.base, c.ref, c.factor);
        EXPECT_NEAR(node->position().x, c.pos.x, kTol) << "ref (" << c.ref.x << ", " << c.ref.y << ") x " << c.factor;
        EXPECT_NEAR(node->position().y, c.pos.y, kTol) << "ref (" << c.ref.x << ", " << c.ref.y << ") x " << c.factor;
    }
}

// The labels show six significant digits, as a stream does by default: 1234.5678 reads 1234.57,
// ten million turns into 1e+07, and 320.1f - 320 shows its float remainder as 0.100006. Only the
// text is rounded; the node gets the full position.
TEST_F(MotionsTest, PlaceWithReadoutWritesTheOffsetFromTheCentreLikeAStream) {
    const struct {
        Vec2 pos;
        const char* x;
        const char* y;
    } cases[] = {
        {{548, 320}, "Position x : 0", "Position y : 0"},
        {{600.5f, 300.25f}, "Position x : 52.5", "Position y : -19.75"},
        {{1782.5678f, 320.1f}, "Position x : 1234.57", "Position y : 0.100006"},
        {{10000548, -99680}, "Position x : 1e+07", "Position y : -100000"},
        {{1, 0}, "Position x : -547", "Position y : -320"},
    };
    auto* node = add(eng::Sprite::create(h.director()));
    auto* x = add(eng::Label::create(h.director(), "", "f_MarkerFelt.ttf", 20));
    auto* y = add(eng::Label::create(h.director(), "", "f_MarkerFelt.ttf", 20));
    for (const auto& c : cases) {
        screen::placeWithReadout(node, x, y, c.pos);
        EXPECT_EQ(node->position(), c.pos);
        EXPECT_EQ(x->text(), c.x);
        EXPECT_EQ(y->text(), c.y);
    }
}

// --- motions -----------------------------------------------------------------------------

// What a node looks like at a moment after its motion began.
struct Sample {
    // Seconds since the motion began. Samples must be in rising order, because at() ignores a time
    // already passed and the check would then see a later frame.
    double t;
    std::function<void(const eng::Node&)> check;
};
struct Motion {
    // Only labels the failure trace.
    const char* name;
    // Sets up the node and starts the motion; it runs before any frame is stepped.
    std::function<void(eng::Node&)> start;
    std::vector<Sample> samples;
};

// This and the helpers below build checks for the table. The expected value is captured by copy,
// as the check runs long after the helper has returned.
auto rotation(float degrees) {
    return [degrees](const eng::Node& n) { EXPECT_NEAR(n.rotation(), degrees, kTol); };
}
auto scale(float s) {
    return [s](const eng::Node& n) { EXPECT_NEAR(n.scale(), s, kTol); };
}
auto place(Vec2 p) {
    return [p](const eng::Node& n) {
        EXPECT_NEAR(n.position().x, p.x, kTol);
        EXPECT_NEAR(n.position().y, p.y, kTol);
    };
}
auto opacity(int o) {
    // Opacity is a whole number, so halfway between 0 and 255 may land on 127 or 128; the
    // tolerance of 1 allows both.
    return [o](const eng::Node& n) { EXPECT_NEAR(n.opacity(), o, 1); };
}
// No action left means that the motion ended by itself instead of repeating.
auto done() {
    return [](const eng::Node& n) { EXPECT_EQ(n.actionCount(), 0u); };
}

TEST_F(MotionsTest, MotionsKeepTheirTimings) {
    // The tapBounce entry casts the node to a sprite, which holds because the loop below creates a
    // sprite for every entry. For the endless motions the late samples check a later cycle: hammer
    // repeats every 1.6 s, so 2.6 s shows the same 30 degrees as 1.0 s.
    const std::vector<Motion> motions = {
        {"scaleUpDown2", [](eng::Node& n) { motion::breathe(&n); },
         {{1.0, scale(0.9f)}, {1.5, scale(1.0f)}, {2.0, scale(1.1f)}, {3.0, scale(0.9f)}, {10.0, scale(1.1f)}}},
        {"buttonClick", [](eng::Node& n) { motion::tapBounce(static_cast<eng::Sprite*>(&n)); },
         {{0.2, scale(1.1f)}, {0.5, scale(0.9f)}, {0.6, scale(1.0f)}, {0.6, done()}}},
        {"hammaring", [](eng::Node& n) { motion::hammer(&n); },
         {{0.5, rotation(15)}, {1.0, rotation(30)}, {1.3, rotation(-30)}, {1.6, rotation(0)}, {2.6, rotation(30)}}},
        {"RotatUpDown", [](eng::Node& n) { motion::rock(&n, 0.5f, 20); },
         {{0.5, rotation(20)}, {1.0, rotation(0)}, {1.5, rotation(-20)}, {2.0, rotation(0)}, {2.5, rotation(20)}}},
        {"shake",
         [](eng::Node& n) {
             // The sway is an offset from where the node stands, so it needs a known start. At 0.6
             // s the second cycle is 0.1 s into its 0.25 s way out: 0.4 of (10, -4) gives (104,
             // 98.4).
             n.setPosition({100, 100});
             motion::sway(&n, 10, -4, 0.25f);
         },
         {{0.25, place({110, 96})}, {0.5, place({100, 100})}, {0.6, place({104, 98.4f})}, {5.0, place({100, 100})}}},
        {"toolTipShowHide",
         [](eng::Node& n) {
             // Starts unseen. The argument is the length of the hold: 1 s in, 2 s held and 1 s out
             // make the 4 s.
             n.setOpacity(0);
             motion::fadeInHoldOut(&n, 2.0f);
         },
         {{0.5, opacity(128)}, {1.0, opacity(255)}, {3.0, opacity(255)}, {3.5, opacity(128)}, {4.0, opacity(0)},
          {4.0, done()}}},
        {"rotatescalebutton",
         [](eng::Node& n) {
             // The small starting scale is set by the call itself, so it can be checked before the
             // first frame.
             motion::spinInAndGrow(&n);
             EXPECT_EQ(n.scale(), 0.1f);
         },
         // The spin ends after one turn; the pulse goes on.
         {{1.0, rotation(180)}, {2.0, rotation(360)}, {2.0, scale(1.0f)}, {2.5, scale(0.9f)}, {4.0, rotation(360)}}},
    };
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.name);
        auto* node = add(eng::Sprite::create(h.director()));
        // The motions run one after another on a single clock, so each one's samples are shifted
        // by its own start.
        const double begin = h.now();
        m.start(*node);
        for (const Sample& s : m.samples) {
            at(begin + s.t);
            SCOPED_TRACE(testing::Message() << "at " << s.t << " s");
            s.check(*node);
        }
        node->removeFromParent();
    }
}

// The button sits in a menu instead of directly on the screen. After 2.0 s its spin has ended, and
// only the endless pulse remains.
TEST_F(MotionsTest, TheToggleButtonSpinsInLikeAnyNode) {
    auto* menu = add(eng::Menu::create());
    auto* toggle = menu->add(eng::ImageButton::create(h.director(), "h_sound_on.png", "", {}));
    motion::spinInAndGrow(toggle);
    EXPECT_EQ(toggle->scale(), 0.1f);
    at(2.0);
    EXPECT_NEAR(toggle->rotation(), 360, kTol);
    EXPECT_EQ(toggle->actionCount(), 1u);  // the pulse
}

TEST_F(MotionsTest, JiggleOnTheSpotCirclesTheNodesOwnPlace) {
    auto* node = add(eng::Sprite::create(h.director()));
    node->setPosition({300, 200});
    motion::jiggleOnTheSpot(node, 10, 5);
    // Four corners and then home, one move each 0.1 s, which is 6 frames. As a round ends at the
    // starting place, twenty rounds must show no drift.
    const Vec2 corners[] = {{310, 205}, {290, 205}, {290, 195}, {310, 195}, {300, 200}};
    for (int round = 0; round < 20; ++round) {
        for (int step = 0; step < 5; ++step) {
            for (int f = 0; f < 6; ++f) {
                h.frames(1);
                // Checked on every frame, so an overshoot between two corners is caught too.
                ASSERT_LE(std::abs(node->position().x - 300), 10 + kTol) << "round " << round;
                ASSERT_LE(std::abs(node->position().y - 200), 5 + kTol) << "round " << round;
            }
            EXPECT_NEAR(node->position().x, corners[step].x, kTol) << "round " << round << " move " << step;
            EXPECT_NEAR(node->position().y, corners[step].y, kTol) << "round " << round << " move " << step;
        }
    }
    // The rounds end at home, so stopping here has to leave the node there for the whole second
    // that follows.
    motion::stopMotions(node);
    h.advance(1.0);
    EXPECT_EQ(node->position(), (Vec2{300, 200}));
}

TEST_F(MotionsTest, TwinkleAtRandomTwinklesAtDrawnPlacesWithoutPilingUp) {
    // Where the first ten twinkles go: x is drawn before y.
    eng::DesktopRandom drawn(7);
    std::vector<Vec2> places;
    for (int i = 0; i < 10; ++i) {
        // x runs from 50 to 1045 and y from 75 to 564. Swapping the two draws would give different
        // places from the same seed.
        const int x = drawn.below(996);
        const int y = drawn.below(490);
        places.push_back({50.0f + static_cast<float>(x), 75.0f + static_cast<float>(y)});
    }

    auto* star = add(eng::Sprite::create(h.director(), "star.png"));
    star->setScale(0);
    // Must come before the motion starts: the first place is drawn inside the call, and the loop
    // checks it before stepping a frame.
    h.director().random().seed(7);
    motion::twinkleAtRandom(star);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A twinkle takes 0.6 s: up to 1.1 in 0.2 s, down to 0 in another 0.2 s, then a pause at
        // that place. The next place shows at exactly 0.6 s, which the following round checks
        // first.
        const double begin = 0.6 * static_cast<double>(i);
        SCOPED_TRACE(testing::Message() << "twinkle " << i);
        EXPECT_EQ(star->position(), places[i]);
        at(begin + 0.2);
        EXPECT_NEAR(star->scale(), 1.1f, kTol);
        at(begin + 0.4);
        EXPECT_NEAR(star->scale(), 0.0f, kTol);
        at(begin + 0.6 - GameHarness::kFrame);
        EXPECT_EQ(star->position(), places[i]);
        EXPECT_EQ(star->actionCount(), 1u);
        at(begin + 0.6);
    }
    // An hour later there is still one twinkle running.
    h.advance(3600);
    // At 0.6 s each, an hour is 6000 twinkles; if one left its action behind, the count would have
    // grown.
    EXPECT_EQ(star->actionCount(), 1u);
    motion::stopMotions(star);
    const Vec2 last = star->position();
    h.advance(1.0);
    EXPECT_EQ(star->position(), last);
}

// --- progression -------------------------------------------------------------------------

// Which file sits at `path` and when it was last written: a save by rename gives a new file,
// a save in place a new time.
struct FileStamp {
    ino_t inode;
    long long seconds;
    // Without this part, a second save in place within the same second would look like no save.
    long nanoseconds;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// Gives nothing when the file cannot be read about, which is how a missing file shows. Two empty
// results compare equal, so "no file before and none after" counts as untouched.
std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_ino, static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

// Counts the writes that reach the real store underneath.
class CountingSettings final : public eng::SettingsStore {
public:
    explicit CountingSettings(eng::SettingsStore& inner) : inner_(inner) {}
    int getInt(std::string_view key) const override { return inner_.getInt(key); }
    void setInt(std::string_view key, int value) override {
        // Counts the calls, even one that stores the value already there, so a needless write is
        // caught although no value changes.
        ++writes;
        inner_.setInt(key, value);
    }
    int writes = 0;

private:
    // Not owned: the real store must outlive this wrapper.
    eng::SettingsStore& inner_;
};

struct LevelReachedCase {
    const char* name;
    // An empty value means that the key is never stored, which differs from storing 0.
    std::optional<int> selected, highest;
    int highestAfter;
    // Whether the rule may write at all; if so, exactly one write is expected.
    bool writes;
};

void PrintTo(const LevelReachedCase& c, std::ostream* os) { *os << c.name; }

class LevelReachedTest : public MotionsTest, public ::testing::WithParamInterface<LevelReachedCase> {};

TEST_P(LevelReachedTest, RaisesTheHighestLevelOnlyWhenItIsBehind) {
    const LevelReachedCase& c = GetParam();
    // These go straight to the real store, so the preparation is not counted as a write.
    if (c.selected) h.settings().setInt("SelectedLevel", *c.selected);
    if (c.highest) h.settings().setInt("HighestLevel", *c.highest);
    const std::filesystem::path file = h.settingsFile();
    // Taken after the preparation, whose own saves would otherwise look like a change.
    const std::optional<FileStamp> before = stampOf(file);

    CountingSettings counting(h.settings());
    // The rule finds its store through the director's services, so swapping the pointer there is
    // enough to watch it.
    h.director().services().settings = &counting;
    recordLevelReached(h.director());
    // Put back at once: the counting store is local to this test body, while the director lives on
    // until the fixture is destroyed.
    h.director().services().settings = &h.settings();

    EXPECT_EQ(counting.writes, c.writes ? 1 : 0);
    EXPECT_EQ(h.settings().getInt("HighestLevel"), c.highestAfter);
    if (!c.writes) {
        // Nothing reached the disk: no file where there was none, the old one untouched.
        EXPECT_EQ(stampOf(file), before);
    }
    // What the next launch reads.
    h.reopenSettings();
    EXPECT_EQ(h.settings().getInt("HighestLevel"), c.highestAfter);
    // The rule must leave the selected level alone; a key that was never stored reads as 0.
    EXPECT_EQ(h.settings().getInt("SelectedLevel"), c.selected.value_or(0));
}

// Equal levels must not write, and neither may a fresh install, where both keys read 0. With 6
// selected and no highest level stored, 6 is above 0 and is written.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelReachedTest,
    ::testing::Values(LevelReachedCase{"FreshInstall", std::nullopt, std::nullopt, 0, false},
                      LevelReachedCase{"AlreadyAhead", 3, 5, 5, false}, LevelReachedCase{"Level", 4, 4, 4, false},
                      LevelReachedCase{"Behind", 3, 2, 3, true}, LevelReachedCase{"NothingStoredYet", 6, std::nullopt, 6, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
