/*
 * Checks how emitters behave when their plist file is good, damaged, out of range, missing or
 * edited. A test writes text into the fixture's temporary folder, adds emitters that name the
 * file, advances the virtual clock and then compares live counts, recorded dots and log lines.
 * Several emitters often share one file, so a report made per emitter instead of per file shows up
 * as extra log lines. The log keeps growing within a test, which is why the loops compare its
 * length before and after a case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "tests/engine/particles/particle_test_support.h"

namespace eng {
namespace {

using particle_test::near;
using particle_test::ParticleTest;
using particle_test::plist;

// Enough to see particles within a frame, were the rest of the file ignored.
constexpr std::string_view kBusy = R"(
    <key>maxParticles</key> <integer>50</integer>
    <key>emissionRate</key> <real>600</real>
    <key>lifespan</key> <real>2</real>)";

// The extra entries follow the working ones, so a key such as lifespan can occur twice in a file.
// The bad cases rely on the second value being checked even though the first was good.
std::string busyWith(std::string_view more) { return plist(std::string(kBusy) + std::string(more)); }

class ParticleFileTest : public ParticleTest {
protected:
    // Makes `count` emitters from `file`, restarts them and plays half a second.
    std::vector<ParticleEmitter*> play(std::string_view file, int count = 1) {
        std::vector<ParticleEmitter*> out;
        // The scene owns the emitters; the pointers handed back dangle once the nodes are removed
        // from it.
        for (int i = 0; i < count; ++i) out.push_back(add(file, {548, 320}));
        // Restarting waits until the last emitter is in the scene, so they play the same 30
        // frames.
        for (ParticleEmitter* e : out) e->restart();
        frames(30);
        return out;
    }
};

TEST_F(ParticleFileTest, ReadsTheDocumentedFormatAndFillsInDefaults) {
    // Integers and reals interchangeable, blanks and comments around values, keys of other
    // tools ignored; everything left out takes its default.
    folder.write("plain.plist", "<?xml version=\"1.0\"?>\r\n<plist version=\"1.0\"><dict>\r\n"
                                "  <!-- made by hand -->\r\n"
                                "  <key>emitterType</key> <integer>0</integer>\r\n"
                                "  <key>maxParticles</key> <real>3.0</real>\r\n"
                                "  <key>lifespan</key> <integer> 2 </integer>\r\n"
                                "  <key>configName</key> <dict><key>a</key><array/></dict>\r\n"
                                "</dict></plist>\r\n");
    // Added without restart(), so this also shows that a new emitter starts by itself.
    ParticleEmitter* e = add("plain.plist", {100, 100});
    frames(60);
    EXPECT_EQ(e->liveParticles(), 3u);
    const auto dots = drawnDots();
    ASSERT_EQ(dots.size(), 3u);
    // Up at 100 points a second, white, 16 points, opaque, for their whole life.
    EXPECT_NEAR(dots[0].centre.x, 100, 0.01);
    // The first particle has 58 of the 60 frames behind it: 100 * 58 / 60 = 96.67, so y is about
    // 196.67. At the default 50 a second one is due every 0.02 s, longer than a frame of 0.0167 s,
    // so the first appears in frame two.
    EXPECT_NEAR(dots[0].centre.y, 100 + 100 * 58.0 / 60, 0.05);
    EXPECT_EQ(dots[0].colour, (Color3{255, 255, 255}));
    EXPECT_FLOAT_EQ(dots[0].size, 16);
    EXPECT_FLOAT_EQ(dots[0].opacity, 1);
    EXPECT_FALSE(dots[0].additive);
    EXPECT_TRUE(warnings().empty()) << warnings().front();

    // An empty dict is a working effect: 50 a second, each living a second.
    folder.write("empty_dict.plist", plist(""));
    ParticleEmitter* d = add("empty_dict.plist");
    frames(60);
    // The three-particle emitter is still in the scene, so the count comes from the new emitter
    // and not from the drawn dots.
    EXPECT_EQ(d->liveParticles(), 50u);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ParticleFileTest, AnUnusableFileEmitsNothingAndSaysSoOnce) {
    struct Case {
        std::string_view name;
        std::string text;
        std::string_view says;  // part of the one log line
    };
    // A single bad entry rejects the file whole; the key is not merely skipped or given its
    // default. The cut at 150 bytes falls inside the opening plist tag, before the first entry.
    const std::vector<Case> cases = {
        {"empty", "", "not XML"},
        {"not XML", "maxParticles = 50", "not XML"},
        {"cut short", busyWith("").substr(0, 150), "not XML"},
        {"another root", "<dict><key>maxParticles</key><integer>5</integer></dict>", "<dict>"},
        {"a plist without a dict", "<plist><array/></plist>", "no <dict>"},
        {"a number written as text", busyWith("<key>speed</key><string>fast</string>"), "speed"},
        {"NaN", busyWith("<key>speed</key><real>nan</real>"), "speed"},
        {"infinity", busyWith("<key>gravityY</key><real>-inf</real>"), "gravityY"},
        {"beyond a double", busyWith("<key>angle</key><real>1e999</real>"), "angle"},
        {"junk after a number", busyWith("<key>lifespan</key><real>2s</real>"), "lifespan"},
        {"no number at all", busyWith("<key>lifespan</key><real> </real>"), "lifespan"},
        {"a count as a flag", busyWith("<key>maxParticles</key><true/>"), "maxParticles"},
        {"a picture as a number", busyWith("<key>textureFileName</key><integer>3</integer>"), "textureFileName"},
        {"a flag as text", busyWith("<key>blendAdditive</key><string>yes</string>"), "blendAdditive"},
        {"a key without a value", busyWith("<key>speed</key>"), "speed"},
        {"a value without a key", busyWith("<real>3</real>"), "<real>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const std::string file = "bad_" + std::to_string(++n) + ".plist";
        folder.write(file, c.text);
        const std::size_t before = warnings().size();

        for (ParticleEmitter* e : play(file, 3)) {
            EXPECT_EQ(e->liveParticles(), 0u);
            EXPECT_FALSE(e->emitting());
            // A restart must not revive an emitter whose file was rejected. The frames and the
            // empty dots after this loop check that, and the log count checks that nothing is
            // reported again.
            e->restart();
        }
        frames(5);
        // This looks at the whole scene, which holds just this case's emitters because the loop
        // removes them at its end.
        EXPECT_TRUE(drawnDots().empty());

        const auto said = warnings();
        // Three emitters, each restarted twice, add one line between them. A wrong count stops the
        // test here, before back() could be called on an empty list.
        ASSERT_EQ(said.size(), before + 1);
        EXPECT_NE(said.back().find("\"" + file + "\""), std::string::npos) << said.back();
        EXPECT_NE(said.back().find(c.says), std::string::npos) << said.back();
        EXPECT_NE(said.back().find("emits nothing"), std::string::npos) << said.back();
        while (!root->children().empty()) root->children().back()->removeFromParent();
        frames(1);
    }
}

TEST_F(ParticleFileTest, ValuesOutOfRangeAreClampedAndNamedOnce) {
    struct Case {
        std::string_view name;
        std::string_view entries;
        std::size_t alive;        // after half a second
        std::string_view clamped;  // the keys the log line names
    };
    // Unlike a malformed value, one out of range leaves the file usable. In the first case the
    // count stops at 2000, and a life of 5 s outlasts the half second, so no particle has died. In
    // the last, 600 a second is 10 a frame, which fills the limit of 10 long before the check.
    const std::vector<Case> cases = {
        {"huge counts", R"(<key>maxParticles</key><integer>1000000000</integer>
                           <key>emissionRate</key><real>1e30</real>
                           <key>lifespan</key><real>5</real>)",
         2000, "maxParticles, emissionRate"},
        {"a negative count", R"(<key>maxParticles</key><integer>-5</integer>)", 0, "maxParticles"},
        {"a negative life", R"(<key>lifespan</key><real>-1</real>)", 0, "lifespan"},
        {"a negative variance", R"(<key>maxParticles</key><integer>10</integer>
                                   <key>emissionRate</key><real>600</real>
                                   <key>lifespanVariance</key><real>-3</real>)",
         10, "lifespanVariance"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const std::string file = "odd_" + std::to_string(++n) + ".plist";
        folder.write(file, plist(c.entries));
        const std::size_t before = warnings().size();
        // The expected number holds for each emitter on its own: the limit is not shared between
        // emitters of the same file.
        for (ParticleEmitter* e : play(file, 2)) EXPECT_EQ(e->liveParticles(), c.alive);
        const auto said = warnings();
        ASSERT_EQ(said.size(), before + 1);
        EXPECT_NE(said.back().find("\"" + file + "\""), std::string::npos) << said.back();
        // Two keys clamped in one file share a single line, in the order the case gives.
        EXPECT_NE(said.back().find(c.clamped), std::string::npos) << said.back();
        while (!root->children().empty()) root->children().back()->removeFromParent();
        frames(1);
    }

    // Colours beyond 1 are full colour, below 0 none.
    folder.write("loud.plist", plist(R"(
        <key>maxParticles</key><integer>1</integer>
        <key>emissionRate</key><real>60</real>
        <key>startColorRed</key><real>7</real>
        <key>startColorGreen</key><real>-2</real>
        <key>startColorBlue</key><real>0.5</real>)"));
    add("loud.plist");
    frames(1);
    ASSERT_EQ(drawnDots().size(), 1u);
    // 7 becomes 255, -2 becomes 0, and 0.5 * 255 = 127.5 rounds up to 128. The dots are those
    // recorded by the drawnDots() call just above.
    EXPECT_EQ(renderer.dots[0].colour, (Color3{255, 0, 128}));
}

TEST_F(ParticleFileTest, AMissingFileEmitsNothingAndIsReportedOnce) {
    for (ParticleEmitter* e : play("p_nowhere.plist", 2)) {
        EXPECT_EQ(e->liveParticles(), 0u);
        EXPECT_FALSE(e->emitting());
    }
    // Two emitters ask for the name, yet it is recorded once.
    EXPECT_EQ(harness.missingAssets, (std::vector<std::string>{"p_nowhere.plist"}));
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(ParticleFileTest, AFileIsReadOnceUntilItChanges) {
    // Broken text is remembered as well: the second emitter does not cause another report.
    folder.write("fixed.plist", "not yet");
    play("fixed.plist", 2);
    EXPECT_EQ(warnings().size(), 1u);

    folder.write("fixed.plist", busyWith("<key>speed</key><real>0</real>"));
    const auto again = play("fixed.plist");
    // The earlier failure is dropped once the text changes. 50 is maxParticles, reached after 5
    // frames at 600 a second, and the life of 2 s keeps them alive at the half second.
    EXPECT_EQ(again[0]->liveParticles(), 50u);
    EXPECT_EQ(warnings().size(), 1u);
    // Speed 0 leaves particles where they were emitted, so the dot still lies at the position
    // play() gives its emitters.
    EXPECT_TRUE(near(drawnDots().back().centre, {548, 320}));
}

}  // namespace
}  // namespace eng
