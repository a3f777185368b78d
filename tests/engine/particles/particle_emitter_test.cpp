/*
 * Runs emitters on the harness's virtual clock and checks how many particles live, where they are
 * and how they look. Each test writes small plist files into a temporary folder, adds emitters
 * that read them, and steps whole frames of a sixtieth of a second, which makes the counts exact.
 * Results come from liveParticles() or from a recording renderer, which keeps the dots and quads
 * of the last drawn frame only. A file must therefore be written before its emitter is added, and
 * dots must be copied if they are needed after another draw.
 */
#include "engine/particles/particle_emitter.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_test_support.h"

namespace eng {
namespace {

using particle_test::near;
using particle_test::ParticleTest;
using particle_test::plist;
using Dot = particle_test::RecordingRenderer::Dot;

// One particle a frame (60 a second), each living 0.5 s, standing still.
constexpr std::string_view kSteady = R"(
    <key>maxParticles</key> <integer>50</integer>
    <key>emissionRate</key> <real>60</real>
    <key>lifespan</key> <real>0.5</real>
    <key>speed</key> <real>0</real>)";

// Everything varies: only the emitter's own generator decides where particles go.
constexpr std::string_view kScattered = R"(
    <key>maxParticles</key> <integer>200</integer>
    <key>emissionRate</key> <real>240</real>
    <key>lifespan</key> <real>1</real>
    <key>lifespanVariance</key> <real>0.5</real>
    <key>speed</key> <real>120</real>
    <key>speedVariance</key> <real>60</real>
    <key>angle</key> <real>90</real>
    <key>angleVariance</key> <real>180</real>
    <key>gravityY</key> <real>-200</real>
    <key>sourceVarianceX</key> <real>30</real>
    <key>sourceVarianceY</key> <real>10</real>
    <key>startSize</key> <real>12</real>
    <key>startSizeVariance</key> <real>6</real>
    <key>endSize</key> <real>2</real>)";

// The base constructor has already made the folder and the running scene, so the two shared files
// can be written here and are ready for each test's add().
class ParticleEmitterTest : public ParticleTest {
protected:
    ParticleEmitterTest() {
        folder.write("steady.plist", plist(kSteady));
        folder.write("scattered.plist", plist(kScattered));
    }
};

TEST_F(ParticleEmitterTest, StoppedAtOnceItEmitsNothingUntilRestarted) {
    ParticleEmitter* e = add("steady.plist", {100, 100});
    EXPECT_TRUE(e->emitting());  // a freshly made effect is on
    e->stop();
    frames(30);
    EXPECT_FALSE(e->emitting());
    EXPECT_EQ(e->liveParticles(), 0u);

    e->restart();
    frames(10);
    EXPECT_TRUE(e->emitting());
    EXPECT_EQ(e->liveParticles(), 10u);
    // Births and deaths balance at rate × lifespan.
    frames(50);
    // After 60 frames 60 have been born and the first 30 have died, leaving 60 × 0.5 = 30. The
    // file allows 50, so the limit plays no part in this number.
    EXPECT_EQ(e->liveParticles(), 30u);
}

TEST_F(ParticleEmitterTest, AfterStopNoneAreBornAndTheRestDieAtTheEndOfTheirLives) {
    ParticleEmitter* e = add("steady.plist");
    e->restart();
    frames(10);
    e->stop();
    // The oldest was born 9 frames before the stop; it lives 30 frames.
    frames(20);
    EXPECT_EQ(e->liveParticles(), 10u);
    // A particle born in frame n is gone in frame n + 30. The first, born in frame 1, goes in
    // frame 31, and the tenth in frame 40, which is where the nine frames below end.
    frames(1);
    EXPECT_EQ(e->liveParticles(), 9u);
    frames(9);
    EXPECT_EQ(e->liveParticles(), 0u);
    EXPECT_TRUE(drawnDots().empty());

    // Restarting after a stop emits again.
    e->restart();
    frames(5);
    EXPECT_EQ(e->liveParticles(), 5u);
}

TEST_F(ParticleEmitterTest, RestartClearsWhatIsOutAndCountsTheDurationAgain) {
    // 60 a second for 0.25 s gives 15 particles, one in each of the first 15 frames. They live 120
    // frames, so none dies during the test and the count shows births alone.
    folder.write("burst.plist", plist(R"(
        <key>maxParticles</key> <integer>100</integer>
        <key>emissionRate</key> <real>60</real>
        <key>duration</key> <real>0.25</real>
        <key>lifespan</key> <real>2</real>)"));
    ParticleEmitter* e = add("burst.plist");
    e->stop();
    e->restart();
    frames(14);
    EXPECT_TRUE(e->emitting());
    frames(1);
    EXPECT_FALSE(e->emitting());  // 0.25 s of emission are over
    frames(30);
    EXPECT_EQ(e->liveParticles(), 15u);

    e->restart();
    // Checked before any frame runs: restart itself drops the old particles, they do not fade out
    // later.
    EXPECT_EQ(e->liveParticles(), 0u);
    EXPECT_TRUE(e->emitting());
    // The same 45 frames as in the first run. A duration that was not counted afresh would leave
    // fewer than 15.
    frames(45);
    EXPECT_EQ(e->liveParticles(), 15u);
}

TEST_F(ParticleEmitterTest, NeverMoreAliveThanMaxParticles) {
    folder.write("crowd.plist", plist(R"(
        <key>maxParticles</key> <integer>20</integer>
        <key>emissionRate</key> <real>600</real>
        <key>lifespan</key> <real>5</real>)"));
    ParticleEmitter* e = add("crowd.plist");
    frames(1);
    // 600 a second is 10 a frame, so the limit of 20 is reached in the second frame. With lives of
    // 300 frames nobody dies to make room, and the count has to stay there.
    EXPECT_EQ(e->liveParticles(), 10u);
    frames(1);
    EXPECT_EQ(e->liveParticles(), 20u);
    frames(60);
    EXPECT_EQ(e->liveParticles(), 20u);
}

TEST_F(ParticleEmitterTest, AParticleFliesAlongItsAngleFallsWithGravityAndChangesOverItsLife) {
    // With maxParticles at 1 a single particle can be followed through its life, and dots[0] is
    // the same one in each check.
    folder.write("one.plist", plist(R"(
        <key>maxParticles</key> <integer>1</integer>
        <key>emissionRate</key> <real>60</real>
        <key>lifespan</key> <real>1</real>
        <key>speed</key> <real>60</real>
        <key>angle</key> <real>0</real>
        <key>gravityY</key> <real>-120</real>
        <key>startSize</key> <real>10</real>
        <key>endSize</key> <real>30</real>
        <key>startColorRed</key> <real>1</real>
        <key>startColorGreen</key> <real>0</real>
        <key>startColorBlue</key> <real>0</real>
        <key>startColorAlpha</key> <real>1</real>
        <key>endColorRed</key> <real>0</real>
        <key>endColorGreen</key> <real>0</real>
        <key>endColorBlue</key> <real>1</real>
        <key>endColorAlpha</key> <real>0</real>)"));
    add("one.plist", {100, 400});
    frames(1);
    ASSERT_EQ(drawnDots().size(), 1u);
    EXPECT_TRUE(near(renderer.dots[0].centre, {100, 400}));  // born on the emitter

    frames(15);  // a quarter of its life: 0.25 s to the right at 60 points/s, falling 3.75
    ASSERT_EQ(drawnDots().size(), 1u);
    const Dot quarter = renderer.dots[0];
    // The fall is 120 × 0.25² / 2 = 3.75. Adding up the speed in plain frame steps would give 3.5
    // or 4, which near() rejects, so the motion has to be exact and not just close.
    EXPECT_TRUE(near(quarter.centre, {115, 396.25f}));
    // A quarter of the way from start to end: size 10 + 0.25 × 20 = 15, and alpha 1 − 0.25 = 0.75.
    // Red is 0.75 × 255 = 191.25, rounded to 191, and blue is 0.25 × 255 = 63.75, rounded to 64.
    EXPECT_NEAR(quarter.size, 15, 0.01);
    EXPECT_NEAR(quarter.opacity, 0.75, 0.01);
    EXPECT_EQ(quarter.colour, (Color3{191, 0, 64}));
    EXPECT_FALSE(quarter.additive);

    frames(15);
    ASSERT_EQ(drawnDots().size(), 1u);
    // At half a second: 60 × 0.5 = 30 to the right and 120 × 0.5² / 2 = 15 down.
    EXPECT_TRUE(near(renderer.dots[0].centre, {130, 385}));
}

TEST_F(ParticleEmitterTest, DrawsThePictureTheFileNamesAndDotsWhenItIsMissing) {
    // The recording renderer reads this text as a picture 8 wide and 4 high; a file it cannot read
    // yields no texture.
    folder.write("spark.png", "8 4");
    // The two files differ only in the picture they name, so whether it exists is what decides
    // between quads and dots.
    const auto picture = [](std::string_view file) {
        return plist(std::string(R"(
            <key>maxParticles</key> <integer>1</integer>
            <key>emissionRate</key> <real>60</real>
            <key>speed</key> <real>0</real>
            <key>startSize</key> <real>16</real>
            <key>blendAdditive</key> <true/>
            <key>textureFileName</key> <string>)") + std::string(file) + "</string>");
    };
    folder.write("pictured.plist", picture("spark.png"));
    folder.write("unpictured.plist", picture("lost.png"));
    Node* parent = root->addChild(std::make_unique<Node>());
    // Opacity runs to 255, and 51 / 255 = 0.2 is what the quad's style must carry: the parent's
    // opacity reaches the particles.
    parent->setOpacity(51);  // a fifth

    add("pictured.plist", {200, 100}, parent);
    frames(1);
    // Called for the drawing alone; the quads it records are read below.
    drawnDots();
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& quad = renderer.quads[0];
    EXPECT_EQ(quad.region, (Rect{{0, 0}, {8, 4}}));
    // The longer side is the particle's size, centred on the particle.
    EXPECT_TRUE(near(quad.toDesign.apply({4, 2}), {200, 100}));
    // The longer side, 8, is stretched to size 16, a scale of 2. The corner lies (4, 2) from the
    // picture's middle, so it lands (8, 4) from the particle.
    EXPECT_TRUE(near(quad.toDesign.apply({8, 4}), {208, 104}));
    EXPECT_TRUE(quad.style.additive);
    EXPECT_NEAR(quad.style.opacity, 0.2, 1e-3);
    EXPECT_TRUE(renderer.dots.empty());

    add("unpictured.plist", {300, 100});
    frames(1);
    ASSERT_EQ(drawnDots().size(), 1u);
    EXPECT_TRUE(near(renderer.dots[0].centre, {300, 100}));
    EXPECT_TRUE(renderer.dots[0].additive);
    // The folder has no table of cut pictures either: the first picture found it missing.
    EXPECT_EQ(harness.missingAssets, (std::vector<std::string>{"trim.tsv", "lost.png"}));
}

TEST_F(ParticleEmitterTest, LiveParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    folder.write("still.plist", plist(R"(
        <key>emissionRate</key> <real>60</real>
        <key>lifespan</key> <real>10</real>
        <key>speed</key> <real>0</real>
        <key>startSize</key> <real>10</real>)"));
    Node* holder = root->addChild(std::make_unique<Node>());
    holder->setPosition({50, 20});
    // Through the holder, the emitter's (100, 100) becomes 50 + 2 × 100 = 250 and 20 + 2 × 100 =
    // 220.
    holder->setScale(2);
    ParticleEmitter* e = add("still.plist", {100, 100}, holder);
    frames(3);

    e->setPosition({10, 10});
    e->setScale(3);  // the emitter's own transform is not the particles'
    e->setRotation(90);
    frames(1);
    const auto dots = drawnDots();
    ASSERT_EQ(dots.size(), 4u);
    // The first three were born before the move. Their size is 10 × 2 = 20 from the holder's
    // scale; the emitter's own scale of 3 must not show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(near(dots[i].centre, {250, 220})) << i;
        EXPECT_NEAR(dots[i].size, 20, 0.01) << i;  // in the holder's points
    }
    // Born after the move, at the emitter's new (10, 10): 50 + 2 × 10 = 70 and 20 + 2 × 10 = 40.
    EXPECT_TRUE(near(dots[3].centre, {70, 40}));

    // They live in the holder's space: moving it takes them along.
    holder->setPosition({0, 0});
    EXPECT_TRUE(near(drawnDots()[0].centre, {200, 200}));
}

TEST_F(ParticleEmitterTest, TheSameFileMakesTheSameParticlesWhateverElseRuns) {
    // Takes out plain floats for a range of dots, because Dot has no equality of its own. The
    // comparison is then exact, with no tolerance.
    const auto centres = [](const std::vector<Dot>& dots, std::size_t from, std::size_t count) {
        std::vector<std::pair<float, float>> out;
        for (std::size_t i = from; i < from + count; ++i) out.emplace_back(dots[i].centre.x, dots[i].centre.y);
        return out;
    };
    const auto sizes = [](const std::vector<Dot>& dots, std::size_t from, std::size_t count) {
        std::vector<float> out;
        for (std::size_t i = from; i < from + count; ++i) out.push_back(dots[i].size);
        return out;
    };

    add("scattered.plist", {548, 320});
    frames(45);
    // A copy, not a reference: the later draw clears and refills the renderer's list, and these
    // dots are compared after it.
    const std::vector<Dot> first = drawnDots();
    ASSERT_GT(first.size(), 100u);
    // The variances are in use: the particles are spread out.
    const auto firstCentres = centres(first, 0, first.size());
    EXPECT_NE(firstCentres.front(), firstCentres.back());

    // A second emitter made while the first keeps running, restarted and stopped on the way.
    ParticleEmitter* second = add("scattered.plist", {548, 320});
    second->stop();
    frames(7);
    // Restart must also put the generator back to its start, or the particles made before the stop
    // would shift all that follow. The 45 frames after it match the first emitter's run.
    second->restart();
    frames(45);
    const std::vector<Dot> both = drawnDots();
    // Fatal, because the slice below takes exactly first.size() dots from the end of the list.
    ASSERT_EQ(second->liveParticles(), first.size());
    const std::size_t mine = both.size() - first.size();  // drawn after the first emitter's
    EXPECT_EQ(centres(both, mine, first.size()), firstCentres);
    EXPECT_EQ(sizes(both, mine, first.size()), sizes(first, 0, first.size()));
}

TEST_F(ParticleEmitterTest, TheGamesRandomNumbersAreUntouched) {
    constexpr unsigned kSeed = 4242;
    std::srand(kSeed);
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(std::rand());

    // Seeded again so that the same eight numbers are due. A single rand() call inside an emitter,
    // whether on creation, in a frame or on restart, would shift the sequence and fail the
    // comparison.
    std::srand(kSeed);
    ParticleEmitter* a = add("scattered.plist", {200, 200});
    add("scattered.plist", {800, 200});
    frames(30);
    a->restart();
    frames(30);
    // Without live particles the test would pass without having drawn any random values.
    ASSERT_GT(a->liveParticles(), 0u);
    std::vector<int> after;
    for (int i = 0; i < 8; ++i) after.push_back(std::rand());
    EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace eng
