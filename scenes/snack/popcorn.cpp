// Popcorn: oil, then salt, then a flavour dragged into the machine's kettle; the kernels hop,
// the heap grows twice and finish button 1 comes.
#include <vector>

#include "effects/motions.h"
#include "effects/settle.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "scenes/snack/piece.h"
#include "scenes/snack/snack_counter.h"
#include "scenes/snack/snack_timing.h"

namespace act = eng::act;
using snack::addPiece;
using snack::PieceDef;

namespace {

// --- pieces, in the order they are built ---------------------------------------------------

constexpr PieceDef kBackground{.picture = "p2_bg.png", .place = {548, 320}, .z = 15};
constexpr PieceDef kMachine{.picture = "p2_machine.png", .place = {548, 320}, .z = 15};
constexpr PieceDef kKettle{.picture = "p2_machine_mid.png", .place = {263, 250}, .z = 16};
constexpr PieceDef kOil{.picture = "p2_oil.png", .place = {548, 190}, .z = 30};
// Its place is also where the oil is carried to pour, so moving the bottle moves the pour with it.
constexpr PieceDef kBottle{.picture = "p2_bottle.png", .place = {368, 350}, .z = 30};
constexpr PieceDef kSaltFall{.picture = "p2_salt2.png", .place = {278, 320}, .z = 15};
constexpr PieceDef kSalt{.picture = "p2_salt.png", .place = {448, 150}, .z = 30};
constexpr PieceDef kFlavor{.picture = "p2_flavor.png", .place = {648, 165}, .z = 30};
constexpr PieceDef kFlavorFall{.picture = "p2_flavor fall.png", .place = {278, 320}, .z = 15};
// The oil stream fills from the top edge down, then drains from the bottom edge up.
constexpr PieceDef kStream{.picture = "p2_filing.png", .place = {368, 350}, .z = 15};
constexpr PieceDef kKernel{.picture = "p2_p1.png", .place = {268, 270}, .z = 15};
// Stays hidden until the first kernel with a heap picture lands.
constexpr PieceDef kHeap{.picture = "p2_popcorn3.png", .place = {548, 320}, .z = 16};

// A piece in the child's hand is drawn over every other piece of the counter; the ones taken
// later stay over the ones taken before (the salt over the tipped oil bottle).
constexpr int kCarriedZ = 31;

// The salt stands at this scale, is carried at it and pulses between 1.4 and 1.5, so these values
// belong together.
constexpr float kSaltScale = 1.5f;

// --- the three ingredients ----------------------------------------------------------------

// Each rides 40 points down and left of the finger; the kettle takes it when the finger
// reaches the kettle. Let go of elsewhere, it slides home and pulses between a and b.
constexpr eng::Vec2 kFingerOffset{-40, -40};
// The pulse scales are kept beside the carry settings because a piece that slid home has to start
// pulsing again around its own resting size.
struct IngredientDef {
    CarryDef carry;
    float idleA;
    float idleB;
};
constexpr IngredientDef kOilDrag{.carry = snack::carried(kFingerOffset, 1.0f), .idleA = 1.0f, .idleB = 0.9f};
constexpr IngredientDef kSaltDrag{.carry = snack::carried(kFingerOffset, kSaltScale), .idleA = 1.4f, .idleB = 1.5f};
constexpr IngredientDef kFlavorDrag{.carry = snack::carried(kFingerOffset, 1.0f), .idleA = 1.0f, .idleB = 0.9f};

// --- the oil's pour -------------------------------------------------------------------------

constexpr double kOilToKettle = 1.0;
constexpr float kOilTilt = -80;
constexpr double kOilTilting = 1.0;
// The stream's bar moves in ten steps of ten, one every 0.05 s, both ways.
constexpr int kStreamSteps = 10;
// Steps times step must make 100, or the bar stops short of full and the drain does not end at
// empty: 10 x 10 = 100.
constexpr int kStreamStep = 10;
// One run takes 10 x 0.05 = 0.5 s. That has to stay below the 2.5 s between the start of the fill
// and the start of the drain, because both runs count in the same fillPercent.
constexpr double kStreamStepSeconds = 0.05;
constexpr double kPourSoundAfter = 0.5;
constexpr double kPouring = 2.0;
// Longer than the 0.5 s the drain needs, so the stream is empty before the bottle turns away.
constexpr double kDrainThenBottleGoes = 1.5;
constexpr float kBottleTurn = 100;
constexpr double kBottleTurning = 0.5;
constexpr eng::Vec2 kBottleGone{-1504, 85};
constexpr double kBottleLeaving = 1.0;

// --- the salt's shake -----------------------------------------------------------------------

constexpr eng::Vec2 kSaltOverKettle{278, 370};
constexpr double kSaltToKettle = 1.0;
constexpr double kSaltBeforeTurn = 0.4;
constexpr float kSaltUpsideDown = -180;
constexpr double kSaltTurning = 0.5;
constexpr double kSaltBeforeShake = 0.2;
constexpr eng::Vec2 kShake{0, 15};
constexpr double kShakeHalf = 0.2;
// The salt and the flavour both start at {278, 320}, so this brings them to {278, 250}, level with
// the kettle's y of 250.
constexpr eng::Vec2 kFalling{0, -70};
constexpr double kFallingSeconds = 0.5;
// Outlasts the 0.5 s fall, so the salt has landed before its shaker turns back.
constexpr double kSaltAfterFall = 0.7;
constexpr double kSaltTurningBack = 0.5;
constexpr double kSaltBeforeLeaving = 0.7;
// Off to the left, fast.
constexpr eng::Vec2 kLeaveLeft{-700, 0};
// The move is relative: the salt goes from x 278 to -422 and the flavour from 368 to -332.
constexpr double kLeaving = 0.2;

// --- the flavour's pour ---------------------------------------------------------------------

constexpr eng::Vec2 kFlavorOverKettle{368, 365};
constexpr double kFlavorToKettle = 1.0;
constexpr float kFlavorTilt = -60;
constexpr double kFlavorTilting = 1.0;
constexpr double kFlavorFallShrink = 0.5;
// The flavour's fall and shrink take 0.5 + 0.5 = 1.0 s, so the flavour begins to tilt back 0.2 s
// before the falling picture is gone.
constexpr double kFlavorPouring = 0.8;
constexpr double kFlavorTiltingBack = 1.0;
constexpr double kBeforePopping = 1.5;

// --- the popping ----------------------------------------------------------------------------

// Each kernel waits, hops up and lands; the later ones grow the heap.
struct KernelDef {
    // Seconds from the start of the popping, not from the previous kernel's hop, since the kernels
    // run side by side.
    double wait;
    // Both hops are relative moves and add up: {50, 100} then {20, -200} takes the first kernel
    // from {268, 270} to {338, 170}.
    eng::Vec2 up;
    eng::Vec2 down;
    const char* heap;   // the heap shows this picture after the hop; none if null
    // Played only together with a heap picture; a kernel without one stays silent whatever stands
    // here.
    const char* sound;  // and this sound
    bool finish;        // finish button 1 comes a second later
};
constexpr double kHopHalf = 0.2;
constexpr double kFinishAfterLastHop = 1.0;
// The heap pictures change 0.4 s after each wait, at 1.6, 1.8 and 2.0 s, and the finish button
// follows at 3.0 s. The finish flag belongs on the kernel with the longest wait, or the button
// would come while others still hop.
constexpr KernelDef kKernelDefs[SnackCounter::kKernels] = {
    {.wait = 0.0, .up = {50, 100}, .down = {20, -200}, .heap = nullptr, .sound = nullptr, .finish = false},
    {.wait = 0.8, .up = {20, 100}, .down = {-40, -200}, .heap = nullptr, .sound = nullptr, .finish = false},
    {.wait = 1.0, .up = {0, 100}, .down = {0, -200}, .heap = nullptr, .sound = nullptr, .finish = false},
    {.wait = 1.1, .up = {20, 100}, .down = {10, -200}, .heap = nullptr, .sound = nullptr, .finish = false},
    {.wait = 1.2, .up = {20, 100}, .down = {-40, -200}, .heap = "p2_popcorn3.png", .sound = "m_printer.mp3",
     .finish = false},
    {.wait = 1.4, .up = {20, 100}, .down = {-40, -200}, .heap = "p2_popcorn2.png", .sound = "m_click.mp3",
     .finish = false},
    {.wait = 1.6, .up = {20, 100}, .down = {40, -200}, .heap = "p2_popcorn1.png", .sound = "m_click.mp3",
     .finish = true},
};


// The change rate {0, 1} lets only the height vary. The midpoint and the starting percentage are
// all that tell the filling bar from the draining one.
eng::ProgressBar* addStream(eng::Node& layer, eng::Vec2 midpoint, float percent) {
    auto bar = eng::ProgressBar::create(*layer.director(), kStream.picture);
    bar->setPosition(kStream.place);
    bar->setBarChangeRate({0, 1});
    bar->setMidpoint(midpoint);
    bar->setPercentage(percent);
    return layer.addChild(std::move(bar), kStream.z);
}

}  // namespace

// Has to run before refreshPopcornBoxes and the touch handling, which use these sprites unchecked.
// The background is visible from the start but scaled to nothing, so only its scale has to change
// to open and close the snack.
void SnackCounter::buildPopcorn() {
    popcornBackground = addPiece(*this, kBackground, false);
    popcornBackground->setScale(0);
    popcornMachine = addPiece(*this, kMachine);
    machineMiddle = addPiece(*this, kKettle);
    oilSprite = addPiece(*this, kOil);
    motion::pulseGently(oilSprite);
    bottleSprite = addPiece(*this, kBottle);
    saltFallSprite = addPiece(*this, kSaltFall);
    saltSprite = addPiece(*this, kSalt);
    saltSprite->setScale(kSaltScale);
    flavorSprite = addPiece(*this, kFlavor);
    flavorFallSprite = addPiece(*this, kFlavorFall);
    fillBar = addStream(*this, {1, 1}, 0);
    drainBar = addStream(*this, {0, 0}, 100);
    // This bar starts full and would show at once; the fill bar starts at 0 percent and can stay
    // visible.
    drainBar->setVisible(false);
    for (eng::Sprite*& kernel : kernels) kernel = addPiece(*this, kKernel);
    popcornSprite = addPiece(*this, kHeap);
}

void SnackCounter::refreshPopcornBoxes() {
    oilBox = oilSprite->boundingBox();
    machineBox = machineMiddle->boundingBox();
    flavorBox = flavorSprite->boundingBox();
    saltBox = saltSprite->boundingBox();
}

// Returns true when the touch was taken. The done flags form a chain: the oil unlocks the salt and
// the salt unlocks the flavour. finishPopcorn leaves popcornOpen set, which keeps the choice from
// opening the snack a second time.
bool SnackCounter::popcornTouchBegan(eng::Vec2 at) {
    if (choices[kPopcornChoice].box.contains(at) && !busy() && !popcornOpening && !popcornOpen) {
        openSnack(popcornBackground, popcornOpening, at, [this] {
            // The bottle, the falling salt and flavour and the heap are left out because each is
            // shown by its own later step. The kernels are shown now, at a z below the kettle's.
            for (eng::Sprite* piece : {popcornMachine, machineMiddle, saltSprite, oilSprite, flavorSprite})
                piece->setVisible(true);
            for (eng::Sprite* kernel : kernels) kernel->setVisible(true);
            popcornOpen = true;
            setBusy(false);
            popcornOpening = false;
        });
        return true;
    }
    struct Pick {
        eng::Sprite* piece;
        const eng::Rect& box;
        bool allowed;
        const IngredientDef& def;
        eng::Vec2 home;
        void (SnackCounter::*drop)();
    };
    // Built afresh for each touch, so the allowed column reflects the flags as they stand now.
    const Pick picks[] = {
        {oilSprite, oilBox, !oilDone && popcornOpen, kOilDrag, kOil.place, &SnackCounter::dropOil},
        {saltSprite, saltBox, oilDone && !saltDone, kSaltDrag, kSalt.place, &SnackCounter::dropSalt},
        {flavorSprite, flavorBox, saltDone && !popcornDone, kFlavorDrag, kFlavor.place, &SnackCounter::dropFlavor},
    };
    for (const Pick& p : picks) {
        if (!p.box.contains(at) || !p.allowed) continue;
        eng::Sprite* piece = p.piece;
        // The atHome callback keeps a reference to this and may run long after the touch, which
        // works because the table's def entries refer to constants that live as long as the
        // program. The sprite pointer and the drop method are copied for the same reason.
        const IngredientDef& def = p.def;
        if (carry().pick({.node = piece,
                        .def = def.carry,
                        .home = p.home,
                        .reached = Carry::inside(machineBox),
                        .dropped = [this, drop = p.drop] { (this->*drop)(); },
                        .atHome = [piece, &def] { pulse(piece, def.idleA, def.idleB); }})) {
            // Raised only once the pick has succeeded, so a refused touch leaves the draw order
            // alone.
            piece->setZ(kCarriedZ);
            return true;
        }
    }
    return false;
}

// One sequence on the oil sprite sets the pace: the stream fills from 2.0 s, the sound comes at
// 2.5, the drain at 4.5 and the bottle turns at 6.0. The oil itself stays tipped at the machine
// until finishPopcorn takes it away.
void SnackCounter::dropOil() {
    // The stream's bar steps by ten alongside the pour, one way and then the other.
    auto stepStream = [this](eng::ProgressBar* bar, int by) {
        return act::repeat(act::sequence(act::call([this, bar, by] {
                                             // Shared by both runs: the fill must begin at 0 and
                                             // leave 100 behind, so that the drain's first step
                                             // shows 90 and its last 0. The first change comes
                                             // before any wait.
                                             fillPercent += by;
                                             bar->setPercentage(static_cast<float>(fillPercent));
                                         }),
                                         act::wait(kStreamStepSeconds)),
                           kStreamSteps);
    };
    oilSprite->run(act::sequence(
        act::moveTo(kOilToKettle, kBottle.place), act::rotateTo(kOilTilting, kOilTilt),
        act::call([this] { bottleSprite->setVisible(true); }),
        act::call([this, stepStream] { oilSprite->run(stepStream(fillBar, kStreamStep)); }),
        act::wait(kPourSoundAfter), act::call([this] { eng::playEffect(director(), "m_pouring.mp3"); }), act::wait(kPouring),
        act::call([this, stepStream] {
            // Both bars stand at 100 percent with the same picture and place here, so the exchange
            // does not show.
            fillBar->setVisible(false);
            drainBar->setVisible(true);
            // Run as a second action on the sprite, so the main sequence goes on to its wait
            // instead of being held up by the steps.
            oilSprite->run(stepStream(drainBar, -kStreamStep));
        }),
        act::wait(kDrainThenBottleGoes), act::call([this] {
            // The bottle has its own sequence, and the step ends there: oilDone is set about 1.5 s
            // after this call, when the bottle is away, and only then can the salt be taken.
            bottleSprite->run(act::sequence(act::rotateTo(kBottleTurning, kBottleTurn),
                                            act::moveTo(kBottleLeaving, kBottleGone), act::call([this] {
                                                oilDone = true;
                                                setBusy(false);
                                                pulse(saltSprite, kSaltDrag.idleA, kSaltDrag.idleB);
                                                sparkle();
                                            })));
        })));
}

// The shake goes 15 up and the same 15 back, so the shaker ends where it began. The salt falls at
// 2.5 s, and at 4.6 s saltDone unlocks the flavour.
void SnackCounter::dropSalt() {
    saltSprite->run(act::sequence(
        act::moveTo(kSaltToKettle, kSaltOverKettle), act::wait(kSaltBeforeTurn),
        act::rotateTo(kSaltTurning, kSaltUpsideDown), act::wait(kSaltBeforeShake), act::moveBy(kShakeHalf, kShake),
        act::moveBy(kShakeHalf, kShake * -1.0f), act::call([this] {
            saltFallSprite->setVisible(true);
            eng::playEffect(director(), "m_click.mp3");
            saltFallSprite->run(act::moveBy(kFallingSeconds, kFalling));
        }),
        act::wait(kSaltAfterFall), act::rotateTo(kSaltTurningBack, 0), act::wait(kSaltBeforeLeaving),
        act::moveBy(kLeaving, kLeaveLeft), act::call([this] {
            saltDone = true;
            setBusy(false);
            motion::pulseGently(flavorSprite);
            sparkle();
        })));
}

// The counter stays busy from here until finish button 1 is tapped.
void SnackCounter::dropFlavor() {
    flavorSprite->run(act::sequence(
        act::moveTo(kFlavorToKettle, kFlavorOverKettle), act::rotateTo(kFlavorTilting, kFlavorTilt),
        act::call([this] {
            flavorFallSprite->setVisible(true);
            // Shrinking to nothing is what removes this picture; finishPopcorn does not list it,
            // unlike the fallen salt, which stays in place until the snack closes.
            flavorFallSprite->run(
                act::sequence(act::moveBy(kFallingSeconds, kFalling), act::scaleTo(kFlavorFallShrink, 0.0f)));
            eng::playEffect(director(), "m_suger.mp3");
        }),
        act::wait(kFlavorPouring), act::rotateTo(kFlavorTiltingBack, 0), act::moveBy(kLeaving, kLeaveLeft),
        act::wait(kBeforePopping), act::call([this] { startPopping(); })));
}

// Gives each kernel its own sequence, so all of them start together and only their waits spread
// the hops out. Reached 5.5 s after the flavour is dropped.
void SnackCounter::startPopping() {
    for (int i = 0; i < kKernels; ++i) {
        const KernelDef& def = kKernelDefs[i];
        std::vector<act::ActionPtr> steps;
        if (def.wait > 0) steps.push_back(act::wait(def.wait));
        steps.push_back(act::moveBy(kHopHalf, def.up));
        steps.push_back(act::moveBy(kHopHalf, def.down));
        if (def.heap) {
            // Runs seconds after the loop has ended; holding def by reference works because it
            // points into the constant table, not at a local copy.
            steps.push_back(act::call([this, &def] {
                motion::swapPicture(popcornSprite, def.heap);
                popcornSprite->setVisible(true);
                eng::playEffect(director(), def.sound);
            }));
        }
        if (def.finish) {
            steps.push_back(act::wait(kFinishAfterLastHop));
            steps.push_back(act::call([this] {
                finishButton(0)->setVisible(true);
                sparkle();
            }));
        }
        kernels[i]->run(act::sequence(std::move(steps)));
    }
    eng::playEffect(director(), "m_printer.mp3");
}

// popcornDone does two jobs: it bars the flavour from being taken again and lets shakeTouchBegan
// open the milkshake.
void SnackCounter::finishPopcorn() {
    eng::playEffect(director(), "m_done.mp3");
    popcornDone = true;
    setBusy(false);
    passHighlight(kPopcornChoice, kShakeChoice);
    popcornTrophy->setVisible(true);
    settle(popcornTrophy);
    finishButton(0)->setVisible(false);
    popcornMachine->setVisible(false);
    // shrinkWith compares each piece with the background's box as it is now, so these calls come
    // before the background starts to shrink. Pieces outside that box are passed over and keep
    // their size.
    for (eng::Sprite* piece : {machineMiddle, saltSprite, saltFallSprite, oilSprite, flavorSprite, popcornSprite})
        snack::shrinkWith(*piece, *popcornBackground, snack::kCloseSeconds);
    for (eng::Sprite* kernel : kernels) snack::shrinkWith(*kernel, *popcornBackground, snack::kCloseSeconds);
    popcornBackground->run(act::sequence(act::scaleTo(snack::kCloseSeconds, 0.0f), act::call([this] {
        // Hides what shrinkWith passed over as well as what it shrank. The bottle at x -1504 and
        // the drained bar at 0 percent are not listed.
        for (eng::Sprite* piece : {popcornMachine, machineMiddle, saltSprite, saltFallSprite, oilSprite,
                                   flavorSprite, popcornSprite})
            piece->setVisible(false);
        for (eng::Sprite* kernel : kernels) kernel->setVisible(false);
    })));
}
