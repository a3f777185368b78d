// The one way a piece is carried in every activity, on a tray of its own: one pulsing piece,
// one drop box, the frame's touch routing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "effects/motions.h"
#include "engine/scene/node.h"
#include "scenes/frame/activity_frame.h"
#include "scenes/frame/frame_def.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace {

using namespace activity_test;

constexpr eng::Vec2 kHome{200, 200};
constexpr eng::Vec2 kAway{400, 200};
// The midpoint of kAway and kHome: a flight home at constant speed covers half of its 200 points
// in half of kHomeSeconds. Move either end and this must move with it.
constexpr eng::Vec2 kHalfwayHome{300, 200};
constexpr eng::Vec2 kInBox{750, 350};
// Outside the drop box on both axes. A finger that goes on to here after a drop shows that the
// piece has stopped following, since it must still be at kInBox.
constexpr eng::Vec2 kPastBox{900, 100};
// Just left of the drop box, which spans x 700..800 and y 300..400.
constexpr eng::Vec2 kBesideBox{650, 350};

const FrameDef kTrayFrame{};

// A frame with one 40 × 40 piece at kHome, pulsing, which the child may pick up where it is;
// the scene counts what the routine tells it.
class Tray : public ActivityFrame {
public:
    explicit Tray(CarryDef def) : ActivityFrame(kTrayFrame, {}), def_(def) {}

    // Not owned: the node belongs to the tray as its child. Null before buildContent and again
    // after removePiece, so whatever dereferences it has to check first.
    eng::Node* piece = nullptr;
    eng::Rect dropBox{{700, 300}, {100, 100}};
    int drops = 0;
    int letGos = 0;
    int homes = 0;
    // Taken just before the pick-up, because the pulse keeps changing the scale and a held scale
    // replaces it. It is the expected value for cases that name no scale of their own.
    float scaleAtPick = 0;

    // Makes the scene busy with nothing in the hand. onTouchBegan has no busy check of its own, so
    // the refused pick-up tests the shared carrying code, not the tray.
    void lock() { setBusy(true); }
    // The scene takes the piece away, wherever it is.
    void removePiece() {
        piece->removeFromParent();
        // Cleared so that a later touch and the test's final checks skip the piece. The routine is
        // not told of the removal; it has to notice by itself at the next move, lift or cancel, or
        // during the flight home.
        piece = nullptr;
    }
    bool locked() const { return busy(); }
    bool holding() const { return carry().holds(piece); }

protected:
    bool buildContent() override {
        auto node = std::make_unique<eng::Node>();
        node->setContentSize({40, 40});
        node->setPosition(kHome);
        piece = addChild(std::move(node));
        pulse();
        return true;
    }
    // The only touch handler the tray overrides: moves, lifts and cancels are left to the base
    // class. A miss returns true just as a hit does, but picks nothing up.
    bool onTouchBegan(const eng::Touch& touch) override {
        // Tests the box where the piece is now, not at kHome, so a piece flying home can be hit on
        // its way, at (300, 200) for instance.
        if (!piece || !piece->boundingBox().contains(touch.location)) return true;
        scaleAtPick = piece->scale();
        // Home is the fixed kHome, not the place of the pick-up: a piece caught in flight at (300,
        // 200) still belongs at (200, 200).
        carry().pick({.node = piece,
                    .def = def_,
                    .home = kHome,
                    .reached = Carry::inside(dropBox),
                    .dropped = [this] { ++drops; },
                    .letGo = [this] { ++letGos; },
                    .atHome =
                        [this] {
                            ++homes;
                            // The pick-up stopped the pulse, so it has to be started again here.
                            // Cases that end at home count it as their one running action.
                            pulse();
                        }});
        return true;
    }

private:
    void pulse() { motion::pulse(piece, 1.0f, 0.9f, 0.3); }
    CarryDef def_;
};

// One thing done to the tray. Only down and move read the place, and only wait reads the seconds.
struct Step {
    enum Kind { down, move, up, cancel, wait, remove } kind;
    eng::Vec2 at{};
    double seconds = 0;
};
Step fingerDown(eng::Vec2 at) { return {Step::down, at}; }
Step fingerTo(eng::Vec2 at) { return {Step::move, at}; }
// Carries no place: the test lifts the finger wherever the last down or move left it.
Step lift() { return {Step::up}; }
Step takenAway() { return {Step::cancel}; }
Step after(double seconds) { return {Step::wait, {}, seconds}; }
Step removed() { return {Step::remove}; }

// A script of steps and the state expected after it. The defaults mean that nothing happened, so a
// case names only what differs; designated initializers must keep the order of these fields.
struct CarryCase {
    std::string name;
    CarryDef def;
    bool lockedFirst = false;
    std::vector<Step> steps;
    // After the steps (where the piece is, unless it has been removed):
    eng::Vec2 at;
    bool holding = false;
    // Expected to stay true after a drop, even a second later with the finger lifted: the routine
    // leaves the scene busy, and the tray's drop callback only counts.
    bool locked = false;
    int drops = 0;
    // Counts lifts and cancels of a held piece, and the single release when a removed piece is
    // noticed. A drop is not a release, so those cases expect 0.
    int letGos = 0;
    int homes = 0;
    // Counts pick-ups through their sound, so a case whose def has no pickSound expects 0 even
    // though the piece was taken.
    int clicks = 0;
    // The piece's running actions: its pulse or its flight home.
    std::size_t actions = 0;
    // The held piece's scale; none: the one it had when it was picked up.
    std::optional<float> scale{};

    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the struct as raw bytes.
    friend void PrintTo(const CarryCase& c, std::ostream* os) { *os << c.name; }
};

constexpr double kHomeSeconds = 0.8;
constexpr CarryDef kPlain{.homeSeconds = kHomeSeconds, .pickSound = "m_click.mp3"};
// Differs from kPlain only in the lock, so paired cases show its effect. The same touch at (300,
// 200) halfway home gives a second click and a held piece with kPlain, but one click and a piece
// at home with this.
constexpr CarryDef kLockedHome{.homeSeconds = kHomeSeconds, .lockedUntilHome = true, .pickSound = "m_click.mp3"};

// Two cases separate finger from piece by an offset. With -200, the finger at (750, 350) is in the
// box and the piece at (550, 350) is not, yet it drops; with +100, the finger at (650, 350) is
// beside the box and the piece at (750, 350) is inside, yet it stays held. The removal cases
// expect one letGo and no arrival, however many touches follow.
const std::vector<CarryCase> kCases = {
    {.name = "DroppedTheMomentTheFingerReachesItsBox",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), fingerTo(kInBox), fingerTo(kPastBox), lift(), after(1.0)},
     .at = kInBox,
     .locked = true,
     .drops = 1,
     .clicks = 1},
    {.name = "TheFingerNotThePieceReachesTheBox",
     .def = {.offset = {-200, 0}, .homeSeconds = kHomeSeconds},
     .steps = {fingerDown(kHome), fingerTo(kInBox)},
     .at = kInBox + eng::Vec2{-200, 0},
     .locked = true,
     .drops = 1},
    {.name = "APieceOverTheBoxWithTheFingerBesideItIsNotDropped",
     .def = {.offset = {100, 0}, .homeSeconds = kHomeSeconds},
     .steps = {fingerDown(kHome), fingerTo(kBesideBox)},
     .at = kBesideBox + eng::Vec2{100, 0},
     .holding = true,
     .locked = true},
    {.name = "ThePieceKeepsItsOffsetFromTheFinger",
     .def = {.offset = {-40, -40}, .homeSeconds = kHomeSeconds, .pickSound = "m_click.mp3"},
     .steps = {fingerDown(kHome), fingerTo(kAway), fingerTo(kAway + eng::Vec2{0, 60})},
     .at = kAway + eng::Vec2{-40, 20},
     .holding = true,
     .locked = true,
     .clicks = 1},
    {.name = "LetGoItFliesHomeAndTheSceneIsFreeAtOnce",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds / 2)},
     .at = kHalfwayHome,
     .letGos = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "HomeItStartsItsIdlePulse",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds)},
     .at = kHome,
     .letGos = 1,
     .homes = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "LockedUntilHomeTheSceneWaitsForIt",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds / 2)},
     .at = kHalfwayHome,
     .locked = true,
     .letGos = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "LockedUntilHomeTheSceneIsFreeOnceItIsThere",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds)},
     .at = kHome,
     .letGos = 1,
     .homes = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "ACancelledTouchLetsGoAsALiftDoes",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), takenAway(), after(kHomeSeconds)},
     .at = kHome,
     .letGos = 1,
     .homes = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "ABusySceneRefusesThePickUp",
     .def = kPlain,
     .lockedFirst = true,
     .steps = {fingerDown(kHome), fingerTo(kInBox), lift(), after(kHomeSeconds)},
     .at = kHome,
     .locked = true,
     .actions = 1},
    {.name = "CaughtFlyingHomeItStaysInTheHand",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds / 2), fingerDown(kHalfwayHome),
               fingerTo(kPastBox), after(kHomeSeconds)},
     .at = kPastBox,
     .holding = true,
     .locked = true,
     .letGos = 1,
     .clicks = 2},
    {.name = "LockedUntilHomeItCannotBeCaughtFlying",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds / 2), fingerDown(kHalfwayHome),
               fingerTo(kPastBox), after(kHomeSeconds)},
     .at = kHome,
     .letGos = 1,
     .homes = 1,
     .clicks = 1,
     .actions = 1},
    {.name = "HeldItTakesItsHeldScaleAndStopsPulsing",
     .def = {.heldScale = 1.5f, .homeSeconds = kHomeSeconds},
     .steps = {fingerDown(kHome), fingerTo(kAway), after(1.0)},
     .at = kAway,
     .holding = true,
     .locked = true,
     .scale = 1.5f},
    {.name = "WithoutAHeldScaleItKeepsTheScaleItHad",
     .def = kPlain,
     .steps = {after(0.45), fingerDown(kHome), fingerTo(kAway), after(1.0)},
     .at = kAway,
     .holding = true,
     .locked = true,
     .clicks = 1},
    {.name = "RemovedInTheHandThenMovedThenLiftedTheSceneIsFree",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), removed(), fingerTo(kInBox), lift(), after(kHomeSeconds)},
     .letGos = 1,
     .clicks = 1},
    {.name = "RemovedInTheHandThenLiftedTheSceneIsFree",
     .def = kPlain,
     .steps = {fingerDown(kHome), fingerTo(kAway), removed(), lift(), after(kHomeSeconds)},
     .letGos = 1,
     .clicks = 1},
    {.name = "RemovedInTheHandTheNextMoveFreesTheSceneWithTheFingerStillDown",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), removed(), fingerTo(kPastBox)},
     .letGos = 1,
     .clicks = 1},
    {.name = "RemovedInTheHandThenTakenAwayAfterAMoveTheSceneIsFree",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), removed(), fingerTo(kPastBox), takenAway(), after(kHomeSeconds)},
     .letGos = 1,
     .clicks = 1},
    {.name = "LockedUntilHomeRemovedOnItsWayHomeTheSceneIsFree",
     .def = kLockedHome,
     .steps = {fingerDown(kHome), fingerTo(kAway), lift(), after(kHomeSeconds / 2), removed(), after(kHomeSeconds)},
     .letGos = 1,
     .clicks = 1},
};

class CarryRoutine : public ::testing::TestWithParam<CarryCase> {};

// Each case gets a harness and a tray of its own, so no count or lock carries over. Steps run back
// to back without a frame between them; time passes only in a wait.
TEST_P(CarryRoutine, DoesWhatItPromises) {
    const CarryCase& c = GetParam();
    ActivityOnHarness a;
    // As makeScene does: the layer builds inside its scene, where it reaches the director.
    auto scene = std::make_unique<eng::Scene>(a.h.director(), "Tray");
    // The scene owns the tray, and this plain pointer stays good after the scene is handed over,
    // for as long as that scene lives.
    Tray* tray = scene->addChild(std::make_unique<Tray>(c.def));
    ASSERT_TRUE(tray->init());
    open(a.h, std::move(scene));
    a.h.frames(1);
    if (c.lockedFirst) tray->lock();
    a.listen();

    eng::Vec2 finger{};
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::down:
                finger = s.at;
                a.h.down(finger);
                break;
            case Step::move:
                finger = s.at;
                a.h.move(finger);
                break;
            case Step::up:
                a.h.up(finger);
                break;
            case Step::cancel:
                a.h.cancel();
                break;
            case Step::wait:
                a.h.advance(s.seconds);
                break;
            case Step::remove:
                tray->removePiece();
                break;
        }
    }

    // After a removal there is no node to measure; the counts and the lock below are still
    // checked.
    if (tray->piece) {
        expectAt(tray->piece, c.at);
        EXPECT_EQ(tray->piece->actionCount(), c.actions);
    }
    EXPECT_EQ(tray->holding(), c.holding);
    EXPECT_EQ(tray->locked(), c.locked);
    EXPECT_EQ(tray->drops, c.drops);
    EXPECT_EQ(tray->letGos, c.letGos);
    EXPECT_EQ(tray->homes, c.homes);
    EXPECT_EQ(a.clicks(), c.clicks);
    if (c.holding) {
        // Dereferences the piece, so a case that removes it must not expect holding. Where a wait
        // follows the pick-up, an unchanged scale also shows that the pulse has stopped.
        EXPECT_NEAR(tray->piece->scale(), c.scale.value_or(tray->scaleAtPick), 1e-4);
    }
}

// The case name becomes part of the test's name, so it must be unique in the list and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, CarryRoutine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CarryCase>& test) { return test.param.name; });

}  // namespace
