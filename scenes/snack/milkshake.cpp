// The milkshake: milk, then sugar, then one of three fruits dragged into the blender; the lid
// closes, the on button starts the blender and its countdown, and finish button 2 comes.
#include <string>

#include "bridge/private_message.h"
#include "effects/settle.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/label.h"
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

constexpr PieceDef kBackground{.picture = "p3_bg.png", .place = {548, 320}, .z = 15};
constexpr PieceDef kBlender{.picture = "p3_blender_1.PNG", .place = {298, 320}, .z = 16};
// Never shown: its box is where the pieces are dropped.
constexpr PieceDef kBlenderDropBox{.picture = "p3_blender_2.png", .place = {298, 320}, .z = 16};
// The milk in the jug: over the wall, behind the sugar, the fruit and the jug's glass.
constexpr PieceDef kBlenderMilk{.picture = "p3_blender_milk.png", .place = {298, 320}, .z = 15};
constexpr PieceDef kMilk{.picture = "p3_milk.png", .place = {798, 390}, .z = 16};
constexpr PieceDef kSugar{.picture = "p3_suger1.PNG", .place = {548, 320}, .z = 15};
// The lid waits off the left edge.
constexpr PieceDef kCover{.picture = "p3_blender_cover.png", .place = {-702, 335}, .z = 16};
constexpr PieceDef kSugarHint{.picture = "p3_suger.PNG", .place = {548, 320}, .z = 15};
constexpr PieceDef kFruitDefs[SnackCounter::kFruits] = {
    {.picture = "p3_fruit1.png", .place = {548, 500}, .z = 15},
    {.picture = "p3_fruit2.png", .place = {628, 500}, .z = 15},
    {.picture = "p3_fruit3.png", .place = {588, 420}, .z = 15},
};
constexpr PieceDef kOnButton{.picture = "p3_on.png", .place = {268, 170}, .z = 16};
constexpr PieceDef kOffButton{.picture = "p3_off.png", .place = {348, 170}, .z = 16};
constexpr const char* kMilkStream = "p_milk.plist";
constexpr eng::Vec2 kMilkStreamAt{308, 500};
constexpr int kMilkStreamZ = 15;
// The sugar and a fruit in the hand are over everything, the blender too; dropped, they fall in
// behind its glass at their own z again.
constexpr int kCarriedZ = 17;

// The countdown over the blender, in black.
constexpr eng::Vec2 kCountdownAt{298, 320};
constexpr int kCountdownSize = 50;
constexpr int kCountdownZ = 200;
constexpr float kCountdownTick = 1.0f;

// Pulses: a piece to take next, and a piece let go of (it slides home first).
constexpr float kNextA = 1.1f, kNextB = 1.0f;
constexpr float kIdleA = 1.0f, kIdleB = 0.9f;

// The pieces ride under the finger itself; the sugar keeps its size.
constexpr CarryDef kMilkCarry = snack::carried({0, 0}, 1.0f);
constexpr CarryDef kSugarCarry = snack::carried({0, 0}, std::nullopt);
constexpr CarryDef kFruitCarry = snack::carried({0, 0}, 1.0f);

// --- the milk's pour ------------------------------------------------------------------------

// Every sparkle of the milkshake bursts over the blender.
constexpr eng::Vec2 kSparklesOverBlender{298, 448};
constexpr eng::Vec2 kMilkOverBlender{388, 500};
constexpr double kMilkToBlender = 1.0;
constexpr float kMilkTilt = -90;
constexpr double kMilkTilting = 0.8;
constexpr double kMilkBeforePour = 0.6;
constexpr double kMilkPouring = 2.0;
constexpr double kMilkBeforeLeaving = 0.7;
// Far off the right edge: the milk does not come back.
constexpr eng::Vec2 kMilkGone{8548, 500};
constexpr double kMilkLeaving = 1.0;

// --- the sugar ------------------------------------------------------------------------------

constexpr eng::Vec2 kSugarOverBlender{298, 500};
constexpr double kSugarToBlender = 1.0;
constexpr double kSugarBeforeFall = 0.3;
constexpr double kSugarSpin = 0.5;
constexpr eng::Vec2 kSugarInBlender{298, 320};
constexpr double kSugarFalling = 1.0;
constexpr double kSugarSettles = 0.5;

// --- the fruit and the lid ------------------------------------------------------------------

constexpr eng::Vec2 kFruitOverBlender{298, 500};
constexpr double kFruitToBlender = 0.5;
constexpr double kFruitSpin = 0.5;
constexpr eng::Vec2 kFruitInBlender{298, 345};
constexpr double kFruitFalling = 1.0;
constexpr double kFruitSettles = 0.8;
// Counted from the drop: the fruit is in the blender after 0.5 + 0.5 + 1.0 = 2.0 seconds, so the
// lid starts at 2.5 and is on at 3.0.
constexpr double kLidAfterFruit = 2.5;
constexpr eng::Vec2 kLidClosed{298, 325};
constexpr double kLidClosing = 0.5;

// The finish button comes once the countdown (3, 2, 1, 0) is over.
constexpr double kBlendingSeconds = 4.2;


}  // namespace

void SnackCounter::buildMilkshake() {
    shakeBackground = addPiece(*this, kBackground, false);
    shakeBackground->setScale(0);
    blenderBase = addPiece(*this, kBlender);
    blenderBoxSprite = addPiece(*this, kBlenderDropBox);
    blenderBox = blenderBoxSprite->boundingBox();
    auto milk = eng::ProgressBar::create(director(), kBlenderMilk.picture);
    milk->setPosition(kBlenderMilk.place);
    milk->setBarChangeRate({0, 1});
    milk->setMidpoint({0, 0});
    milk->setPercentage(0);
    blenderMilk = addChild(std::move(milk), kBlenderMilk.z);
    milkSprite = addPiece(*this, kMilk);
    milkBox = milkSprite->boundingBox();
    pulse(milkSprite, kNextA, kNextB);
    sugarSprite = addPiece(*this, kSugar);
    sugarBox = sugarSprite->boundingBox();
    blenderCover = addPiece(*this, kCover);
    sugarHint = addPiece(*this, kSugarHint);
    for (int i = 0; i < kFruits; ++i) {
        fruits[i].sprite = addPiece(*this, kFruitDefs[i]);
        fruits[i].box = fruits[i].sprite->boundingBox();
    }
    onButton = addPiece(*this, kOnButton);
    onBox = onButton->boundingBox();
    offButton = addPiece(*this, kOffButton);
    offBox = offButton->boundingBox();
    auto stream = eng::ParticleEmitter::create(director(), kMilkStream);
    stream->setPosition(kMilkStreamAt);
    stream->stop();
    milkParticles = addChild(std::move(stream), kMilkStreamZ);
}

void SnackCounter::buildCountdown() {
    auto label = eng::Label::create(director(), std::to_string(countdown), fontFile, kCountdownSize);
    label->setPosition(kCountdownAt);
    label->setColor({0, 0, 0});
    label->setVisible(false);
    countdownLabel = addChild(std::move(label), kCountdownZ);
}

bool SnackCounter::shakeTouchBegan(eng::Vec2 at) {
    if (choices[kShakeChoice].box.contains(at) && !busy() && !shakeOpening && !shakeOpen && popcornDone) {
        openSnack(shakeBackground, shakeOpening, at, [this] {
            for (eng::Sprite* piece :
                 {offButton, onButton, milkSprite, blenderBase, blenderCover, sugarSprite, sugarHint})
                piece->setVisible(true);
            for (const snack::Fruit& fruit : fruits) fruit.sprite->setVisible(true);
            setBusy(false);
            shakeOpening = false;
            shakeOpen = true;
        });
        return true;
    }
    if (milkBox.contains(at) && !milkDone && shakeOpen &&
        carry().pick({.node = milkSprite,
                    .def = kMilkCarry,
                    .home = kMilk.place,
                    .reached = Carry::inside(blenderBox),
                    .dropped = [this] { dropMilk(); },
                    .atHome = [this] { pulse(milkSprite, kIdleA, kIdleB); }})) {
        doneParticles().front()->setPosition(kSparklesOverBlender);
        return true;
    }
    // The sugar itself never pulses: its hint does, and the hint's pulse ends where it is.
    if (sugarBox.contains(at) && !sugarDone && milkDone &&
        carry().pick({.node = sugarSprite,
                    .def = kSugarCarry,
                    .home = kSugar.place,
                    .reached = Carry::inside(blenderBox),
                    .dropped = [this] { dropSugar(); },
                    .atHome = [this] { pulse(sugarHint, kIdleA, kIdleB); }})) {
        sugarHint->stopAllActions();
        sugarSprite->setZ(kCarriedZ);
        return true;
    }
    for (int i = 0; i < kFruits; ++i) {
        if (!fruits[i].box.contains(at) || !sugarDone || fruitAdded) continue;
        if (!carry().pick({.node = fruits[i].sprite,
                         .def = kFruitCarry,
                         .home = kFruitDefs[i].place,
                         .reached = Carry::inside(blenderBox),
                         .dropped = [this] { dropFruit(); },
                         .atHome = [this] {
                             for (const snack::Fruit& fruit : fruits) pulse(fruit.sprite, kIdleA, kIdleB);
                         }}))
            continue;
        for (const snack::Fruit& fruit : fruits) fruit.sprite->stopAllActions();
        fruits[i].sprite->setZ(kCarriedZ);
        pickedFruit = i;
        return true;
    }
    if (onBox.contains(at) && !busy() && !blenderOn && fruitAdded && !shakeDone) {
        switchBlenderOn();
        return true;
    }
    return false;
}

void SnackCounter::dropMilk() {
    milkSprite->run(act::sequence(
        act::moveTo(kMilkToBlender, kMilkOverBlender), act::rotateTo(kMilkTilting, kMilkTilt),
        act::wait(kMilkBeforePour), act::call([this] {
            milkParticles->restart();
            eng::playEffect(director(), "m_pouring.mp3");
            blenderMilk->run(act::progressTo(kMilkPouring, 100));
        }),
        act::wait(kMilkPouring), act::call([this] { milkParticles->stop(); }), act::rotateTo(kMilkTilting, 0),
        act::wait(kMilkBeforeLeaving), act::moveTo(kMilkLeaving, kMilkGone), act::call([this] {
            milkDone = true;
            setBusy(false);
            pulse(sugarHint, kNextA, kNextB);
            sparkle();
        })));
}

void SnackCounter::dropSugar() {
    sugarSprite->setZ(kSugar.z);
    sugarSprite->run(act::sequence(
        act::moveTo(kSugarToBlender, kSugarOverBlender), act::wait(kSugarBeforeFall),
        act::call([this] { sugarSprite->run(act::rotateBy(kSugarSpin, 360)); }),
        act::moveTo(kSugarFalling, kSugarInBlender), act::call([this] { settle(sugarSprite); }),
        act::wait(kSugarSettles), act::call([this] {
            sugarDone = true;
            setBusy(false);
            for (const snack::Fruit& fruit : fruits) pulse(fruit.sprite, kNextA, kNextB);
            sparkle();
        })));
}

// The counter is free again at once: the on button may be tapped while the fruit still
// tumbles in and before the lid is on.
void SnackCounter::dropFruit() {
    fruits[pickedFruit].sprite->setZ(kFruitDefs[pickedFruit].z);
    fruits[pickedFruit].sprite->run(act::sequence(act::moveTo(kFruitToBlender, kFruitOverBlender),
                                                  act::rotateBy(kFruitSpin, 360),
                                                  act::moveTo(kFruitFalling, kFruitInBlender),
                                                  act::call([this] { settle(fruits[pickedFruit].sprite); }),
                                                  act::wait(kFruitSettles), act::call([this] { sparkle(); })));
    fruitAdded = true;
    setBusy(false);
    blenderCover->run(act::sequence(act::wait(kLidAfterFruit), act::moveTo(kLidClosing, kLidClosed), act::call([this] {
        settle(blenderCover);
        // Once the blender runs its button has nothing more to ask for.
        if (!blenderOn) pulse(onButton, kNextA, kNextB);
    })));
}

// The counter stays busy until finish button 2 is tapped.
void SnackCounter::switchBlenderOn() {
    eng::playEffect(director(), "m_click.mp3");
    blenderOn = true;
    setBusy(true);
    onButton->stopAllActions();
    onButton->setScale(1.0f);
    countdownLabel->setVisible(true);
    eng::playEffect(director(), "m_mixer.mp3");
    run(act::sequence(act::wait(kBlendingSeconds), act::call([this] {
        finishButton(1)->setVisible(true);
        sparkle();
    })));
    schedule([this](float elapsed) { countdownTick(elapsed); }, {.interval = kCountdownTick});
}

void SnackCounter::finishShake() {
    eng::playEffect(director(), "m_done.mp3");
    privateMessage("showSlot1");
    shakeDone = true;
    setBusy(false);
    passHighlight(kShakeChoice, kIceCreamChoice);
    shakeTrophy->setVisible(true);
    settle(shakeTrophy);
    finishButton(1)->setVisible(false);
    for (eng::Sprite* piece : {blenderBase, blenderCover, sugarSprite, sugarHint}) piece->setVisible(false);
    blenderMilk->setVisible(false);
    for (eng::Sprite* button : {offButton, onButton}) snack::shrinkWith(*button, *shakeBackground, snack::kCloseSeconds);
    for (const snack::Fruit& fruit : fruits) fruit.sprite->setVisible(false);
    shakeBackground->run(act::sequence(act::scaleTo(snack::kCloseSeconds, 0.0f), act::call([this] {
        offButton->setVisible(false);
        onButton->setVisible(false);
    })));
}
