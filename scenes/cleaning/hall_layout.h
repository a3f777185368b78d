#pragma once

// Where everything of the cleaning hall stands, how it moves and how long it takes: the
// scene's one table of places and timings.

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"
#include "scenes/frame/carry_def.h"

namespace hall {

// --- draw order ------------------------------------------------------------------------

// The containers' halves bracket the items: back half, item, front half. An item put to z 0
// has fallen in behind both.
inline constexpr int kBackHalfZ = 2;
inline constexpr int kItemZ = 3;
inline constexpr int kFrontHalfZ = 4;
inline constexpr int kFallenInZ = 0;
// An item in the hand, and on its toss until it is in its container's mouth, is over everything
// of the hall, the tools included.
inline constexpr int kCarriedItemZ = 6;
inline constexpr int kArrowZ = 2;
// The guide arrow shows over the stains it passes on its way to the basket, and under the
// things a child takes (added after it at the same z).
inline constexpr int kGuideArrowZ = 3;
inline constexpr int kToolZ = 5;
inline constexpr int kVacuumZ = 3;
inline constexpr int kDirtZ = 1;
inline constexpr int kBarZ = 0;
inline constexpr int kBrokenSpringZ = 1;
inline constexpr int kSeatHoleZ = 0;
// The close-ups: the panels, the holders' right halves, the slots and springs at 15, the
// left halves over the springs at 16; the cut view at 16 with the needle behind it (15) or
// through it (17).
inline constexpr int kPanelZ = 15;
inline constexpr int kOverPanelZ = 16;
inline constexpr int kNeedleOutZ = 15;
inline constexpr int kNeedleInZ = 17;

// --- the bare hall ---------------------------------------------------------------------

inline constexpr eng::Vec2 kCentre{548, 320};
inline constexpr eng::Vec2 kBarAt{548, 320};
inline constexpr eng::Vec2 kBrokenSpringAt{498, 325};
inline constexpr eng::Vec2 kSeatHoleAt{648, 325};
// Things leave by the right edge; the needle far off the left one.
inline constexpr eng::Vec2 kOffRight{1548, 320};
inline constexpr eng::Vec2 kClearedTargetAt{1448, 320};

// Arrows bob 30 points down and up again, 0.3 s each way.
inline constexpr eng::Vec2 kBob{0, -30};
inline constexpr double kBobSeconds = 0.3;
// The bin's arrow bobs down to 43 points over the bin's rim, as the guide arrow does over the
// basket's.
inline constexpr eng::Vec2 kBinArrowAt{968, 298};
// The guide arrow: over the basket while a lost item is held (low enough that, bobbing, its tip
// comes as near the basket as the bin's arrow comes to the bin), over the broken spring when the
// springs are next, over the seat hole when the seat is.
inline constexpr eng::Vec2 kGuideOverBasket{198, 230};
inline constexpr eng::Vec2 kGuideOverSpring{498, 390};
inline constexpr eng::Vec2 kGuideOverSeat{648, 390};

// The sparkle burst: it fires half a second after it is asked for and lasts one second, with
// one of three cheers.
inline constexpr double kBurstDelay = 0.5;
inline constexpr double kBurstSeconds = 1.0;
inline constexpr int kBurstCheers = 3;
// burstSparkles's draw for the springs and the seat: five cheers.
inline constexpr int kSparkingCheers = 5;

// Every pick-up and every tap clicks.
inline constexpr std::string_view kClick = "m_click.mp3";

// --- trash and lost items --------------------------------------------------------------

struct PulseDef {
    float a;
    float b;
    double step = 0.3;
};

inline constexpr int kItemsPerGroup = 6;
struct PickupDef {
    // Pictures: stem + N + ".png".
    std::string_view stem;
    std::array<eng::Vec2, kItemsPerGroup> homes;
    eng::Vec2 container;
    // A landing item flies up to here and drops back in.
    eng::Vec2 toss;
    // The three mud stains start pulsing when the group is complete.
    bool cuesStains;
};

inline constexpr int kTrashGroup = 0;
inline constexpr int kFoundGroup = 1;
inline constexpr PickupDef kPickup[] = {
    {.stem = "p5_trash_",
     .homes = {{{818, 430}, {218, 420}, {648, 150}, {648, 70}, {398, 70}, {348, 150}}},
     .container = {968, 120},
     .toss = {968, 270},
     .cuesStains = false},
    // Lost items 1 to 4 and 6 lie on dirt spots 1 to 4 and 6.
    {.stem = "p5_found_",
     .homes = {{{348, 340}, {848, 350}, {513, 320}, {608, 355}, {228, 260}, {348, 490}}},
     .container = {168, 70},
     .toss = {128, 270},
     .cuesStains = true},
};
inline constexpr std::string_view kBinFront = "p5_dustbin.png";
inline constexpr std::string_view kBinBack = "p5_dustbin1.png";
inline constexpr std::string_view kBasketFront = "p5_baskit.png";
inline constexpr std::string_view kBasketBack = "p5_baskit1.png";

inline constexpr float kItemScale = 1.5f;
inline constexpr PulseDef kItemPulse{.a = 1.5f, .b = 1.6f};
inline constexpr float kHeldItemScale = 1.0f;
// A held item rides above the finger.
inline constexpr eng::Vec2 kItemRide{0, 30};
inline constexpr double kItemHome = 0.5;
// Let go of outside its container, an item flies home and the hall stays locked until it is
// there; then it pulses again.
inline constexpr CarryDef kItemCarry{.offset = kItemRide,
                                     .heldScale = kHeldItemScale,
                                     .homeSeconds = kItemHome,
                                     .lockedUntilHome = true,
                                     .pickSound = kClick};

// The landing, from the drop: over the container at 0.2 s, up at the toss point at 0.7 s
// (the sparkles are asked for), in the container's mouth three quarters of the way down at
// 1.075 s (it falls in behind both halves), back in at 1.2 s (hidden, the lock lifts);
// meanwhile it grows to 1.4 and shrinks to 0.5, spinning. Until the mouth it is drawn over
// what it passes.
inline constexpr double kToContainer = 0.2;
inline constexpr double kUpToToss = 0.5;
inline constexpr double kBackIn = 0.5;
inline constexpr double kDownToMouth = 0.375;
inline constexpr float kMouthOnTheWayDown = 0.75f;
inline constexpr float kLandingGrow = 1.4f;
inline constexpr float kLandingShrink = 0.5f;
inline constexpr float kSpinDegrees = 50;
inline constexpr double kSpinSeconds = 0.2;
// A complete group's cue comes 2.0 s after its sixth item is in.
inline constexpr double kGroupCueDelay = 2.0;
inline constexpr PulseDef kStainPulse{.a = 1.0f, .b = 0.9f};

// --- rubbing ---------------------------------------------------------------------------

inline constexpr std::array<eng::Vec2, 3> kMudPos{{{348, 370}, {698, 370}, {188, 170}}};
inline constexpr std::array<eng::Vec2, 2> kWaterPos{{{368, 120}, {728, 160}}};
inline constexpr std::array<eng::Vec2, 6> kDirtPos{
    {{348, 340}, {848, 350}, {513, 320}, {608, 355}, {648, 500}, {348, 490}}};
inline constexpr eng::Vec2 kClothAt{118, 520};
inline constexpr float kClothScale = 1.5f;
inline constexpr eng::Vec2 kWiperHome{128, 370};
inline constexpr float kWiperScale = 0.5f;
inline constexpr eng::Vec2 kVacuumAt{118, 270};
inline constexpr double kToolRest = 0.5;

// A tool rides `offset` from the finger, at `heldScale` (none: it keeps its size, and the
// cloth its pulse); let go of, it goes to its rest place in 0.5 s and the hall is free at once.
constexpr CarryDef toolCarry(eng::Vec2 offset, std::optional<float> heldScale) {
    return {.offset = offset, .heldScale = heldScale, .homeSeconds = kToolRest, .pickSound = kClick};
}

struct RubStageDef {
    // The targets' places, target 1 first.
    std::span<const eng::Vec2> targetsAt;
    // How the tool is carried, and where it rubs from the finger.
    CarryDef carry;
    eng::Vec2 workOffset;
    // The tool's pick-up box is the one it had where it lay at the start, wherever it goes.
    bool boxTakenOnce;
    // Every rub takes this much opacity; a target at 29 or less is cleared.
    int fadeStep;
    std::string_view rubSound;
    // The sound plays when the rub count is a multiple of this: counted before the test, or
    // (the wiper) tested before counting.
    int soundEvery;
    bool testBeforeCounting;
    // Where a released tool goes.
    eng::Vec2 restPlace;
};

inline constexpr int kMudStage = 0;
inline constexpr int kWaterStage = 1;
inline constexpr int kDirtStage = 2;
inline constexpr RubStageDef kRubStages[] = {
    // The cloth on the mud: under the finger; a released cloth waits on the right.
    {.targetsAt = kMudPos, .carry = toolCarry({0, 0}, std::nullopt), .workOffset = {0, 0}, .boxTakenOnce = false,
     .fadeStep = 10, .rubSound = "m_towel.mp3", .soundEvery = 8, .testBeforeCounting = false,
     .restPlace = {898, 320}},
    // The wiper on the puddles: it hangs below the finger and wipes at its lower left.
    {.targetsAt = kWaterPos, .carry = toolCarry({0, -50}, 1.0f), .workOffset = {-40, -100}, .boxTakenOnce = true,
     .fadeStep = 10, .rubSound = "m_towel.mp3", .soundEvery = 8, .testBeforeCounting = true,
     .restPlace = kWiperHome},
    // The vacuum on the dirt: under the finger; it rests where the wiper started.
    {.targetsAt = kDirtPos, .carry = toolCarry({0, 0}, 1.5f), .workOffset = {0, 0}, .boxTakenOnce = false,
     .fadeStep = 5, .rubSound = "m_brush.mp3", .soundEvery = 12, .testBeforeCounting = false,
     .restPlace = {128, 370}},
};
inline constexpr int kRubStageCount = static_cast<int>(std::size(kRubStages));
// The most targets a stage has.
inline constexpr std::size_t kMostTargets = 6;
static_assert(kMudPos.size() <= kMostTargets && kWaterPos.size() <= kMostTargets && kDirtPos.size() <= kMostTargets);
inline constexpr int kFullOpacity = 255;
inline constexpr int kClearedBelow = 29;
inline constexpr int kRubCountStep = 2;
// A finished stage's tool waits 1.5 s, then flies off the right edge in 1.0 s.
inline constexpr double kToolLeaveWait = 1.5;
inline constexpr double kToolLeave = 1.0;
inline constexpr PulseDef kPuddlePulse{.a = 1.0f, .b = 0.9f};
inline constexpr PulseDef kWiperPulse{.a = 0.5f, .b = 0.7f};
inline constexpr PulseDef kVacuumPulse{.a = 1.0f, .b = 1.1f};

// --- springs ---------------------------------------------------------------------------

struct SpringDef {
    eng::Vec2 left;
    eng::Vec2 right;
    eng::Vec2 slot;
    // Where the sparkles wait while this spring is dragged.
    eng::Vec2 sparkles;
};
inline constexpr SpringDef kSpringDefs[] = {
    {.left = {348, 500}, .right = {778, 503}, .slot = {558, 505}, .sparkles = {548, 550}},
    {.left = {348, 360}, .right = {778, 370}, .slot = {548, 370}, .sparkles = {548, 320}},
    {.left = {348, 235}, .right = {778, 240}, .slot = {548, 240}, .sparkles = {548, 120}},
};
inline constexpr eng::Vec2 kNewSpringStart{1548, 120};
// Where the next spring waits to be picked up, and how it gets there.
inline constexpr eng::Vec2 kSpringWaits{748, 120};
inline constexpr double kSpringToWait = 1.0;
inline constexpr PulseDef kSpringPulse{.a = 1.1f, .b = 1.0f};
inline constexpr double kSpringHome = 0.5;
// A spring rides under the finger; let go of, it goes back to where it waits, without its
// pulse, and the hall is free at once.
inline constexpr CarryDef kSpringCarry{.homeSeconds = kSpringHome, .pickSound = kClick};
inline constexpr double kSpringIntoSlot = 1.0;
// The tapped spring: 1.5 s, then the close-up zooms open in 0.5 s.
inline constexpr double kSpringPanelWait = 1.5;
inline constexpr double kSpringPanelOpen = 0.5;
// The third spring in: 1.5 s, then the close-up shuts in 0.5 s.
inline constexpr double kSpringPanelCloseWait = 1.5;
inline constexpr double kSpringPanelClose = 0.5;

// --- seat and needle -------------------------------------------------------------------

inline constexpr double kSeatPanelOpen = 0.5;
inline constexpr eng::Vec2 kNeedleAt{848, 320};
// The needle's opening move runs with its first stitch; both movements add up.
inline constexpr eng::Vec2 kNeedleStart{818, 320};
inline constexpr double kNeedleStartSeconds = 0.5;

enum class Stitch { in, out };
struct SewingStep {
    eng::Vec2 by;
    // The needle goes in front of the cut (in) or behind it (out), with a click.
    Stitch stitch;
    // The cut closes to "p5_seat_cut" + cut + ".png"; 0: no change.
    int cut = 0;
    bool moveSparkles = false;
    bool sparkle = false;
    // One more stitch out after the rest (the last step).
    bool thenOut = false;
};
inline constexpr double kStitchSeconds = 0.5;
inline constexpr SewingStep kSewing[] = {
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -50}, .stitch = Stitch::in, .cut = 2},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -50}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out, .cut = 3},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -50}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out, .cut = 4},
    {.by = {-15, -70}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out, .cut = 5},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -120}, .stitch = Stitch::in, .cut = 6, .moveSparkles = true},
    {.by = {-15, 15}, .stitch = Stitch::out},
    {.by = {-15, -15}, .stitch = Stitch::in, .cut = 7, .sparkle = true, .thenOut = true},
};
inline constexpr eng::Vec2 kSewingSparkles{548, 320};
// After the last stitch: 1.5 s, the needle leaves in 1.0 s, 1.0 s more, the close-up shuts.
inline constexpr double kNeedleLeaveWait = 1.5;
inline constexpr eng::Vec2 kNeedleGone{-9722, 320};
inline constexpr double kNeedleLeave = 1.0;
inline constexpr double kAfterNeedle = 1.0;
inline constexpr double kSeatPanelClose = 1.0;

}  // namespace hall
