// The snack counter's choice screen: three buttons, the next one's highlight blinking, the
// character's eyes, the trophies; and what every snack shares: its opening, the pulse and
// the sparkle.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "effects/motions.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/snack/snack_counter.h"
#include "scenes/snack/snack_timing.h"

namespace act = eng::act;

namespace {

constexpr eng::Vec2 kCentre{548, 320};
constexpr int kChoiceZ = 1;
constexpr int kEyesZ = 3;
constexpr int kTrophyZ = 5;

// By field index: button 1 (ice cream), 2 (popcorn), 3 (milkshake).
struct ChoiceDef {
    eng::Vec2 place;
    eng::Vec2 trophyPlace;
    const char* trophy;
    float trophyScale;
};
constexpr ChoiceDef kChoiceDefs[SnackCounter::kChoices] = {
    {.place = {548, 355}, .trophyPlace = {378, 360}, .trophy = "s2_cone_1.png", .trophyScale = 0.7f},
    {.place = {248, 355}, .trophyPlace = {98, 362}, .trophy = "p2_popcorn_bowl.png", .trophyScale = 1.0f},
    {.place = {798, 338}, .trophyPlace = {898, 320}, .trophy = "s2_juice.PNG", .trophyScale = 1.0f},
};

// Choice i's pictures: "s2_btn" + i + ".png", its highlight "s2_btn_" + i + ".png".
std::string buttonPicture(int index) { return "s2_btn" + std::to_string(index + 1) + ".png"; }
std::string highlightPicture(int index) { return "s2_btn_" + std::to_string(index + 1) + ".png"; }
// The see-through picture every blink here shows when it is off.
constexpr const char* kBlinkOff = "s2_btn_4.png";
constexpr const char* kEyesClosed = "s2_eyesclosed.PNG";

// A highlight blinks evenly; the eyes shut twice quickly, then stay open a second.
constexpr double kHighlightBlink = 0.2;
// One round of the eyes takes 0.2 + 0.2 + 0.2 + 1.0 = 1.6 seconds.
constexpr double kEyesShut = 0.2;
constexpr double kEyesOpenShort = 0.2;
constexpr double kEyesOpenLong = 1.0;

constexpr double kGreetingAfter = 1.0;

struct BlinkStep {
    std::string picture;
    double seconds;
};

// Forever: each picture in turn, held for its time.
void blinkForever(eng::Sprite* sprite, std::initializer_list<BlinkStep> steps) {
    // Two actions a step, a swap and a wait: four steps make a sequence of eight.
    std::vector<act::ActionPtr> sequence;
    for (const BlinkStep& step : steps) {
        // The lambda keeps its own copy of the picture name: the list of steps is gone once this
        // function returns, while the actions run on.
        sequence.push_back(act::call([sprite, picture = step.picture] { motion::swapPicture(sprite, picture); }));
        sequence.push_back(act::wait(step.seconds));
    }
    sprite->run(act::forever(act::sequence(std::move(sequence))));
}

// Blinks by swapping pictures, never by visibility, which stays free to say whose turn it is.
void blinkHighlight(eng::Sprite* highlight, int index) {
    const std::string on = highlightPicture(index);
    blinkForever(highlight, {{on, kHighlightBlink}, {kBlinkOff, kHighlightBlink}, {on, kHighlightBlink},
                             {kBlinkOff, kHighlightBlink}});
}

}  // namespace

// Must run before passHighlight, which uses these pointers unchecked. Popcorn comes first, so its
// highlight alone is visible and blinking; the others are built hidden and start blinking when
// passHighlight reaches them.
void SnackCounter::buildChoiceScreen() {
    for (int i = 0; i < kChoices; ++i)
        choices[i].button = addChild(eng::Sprite::create(director(), buttonPicture(i), kChoiceDefs[i].place), kChoiceZ);
    // A second pass, so that the highlights, which share the buttons' z, are added after them and
    // drawn on top.
    for (int i = 0; i < kChoices; ++i) {
        choices[i].highlight = addChild(eng::Sprite::create(director(), highlightPicture(i), kChoiceDefs[i].place), kChoiceZ);
        choices[i].highlight->setVisible(i == kPopcornChoice);
    }
    blinkHighlight(choices[kPopcornChoice].highlight, kPopcornChoice);
}

void SnackCounter::buildGreetingAndEyes() {
    // The wait runs on the layer itself, so the greeting depends on none of the pieces.
    run(act::sequence(act::wait(kGreetingAfter), act::call([this] { eng::playEffect(director(), "m_select.mp3"); })));
    eyesOverlay = addChild(eng::Sprite::create(director(), kEyesClosed, kCentre), kEyesZ);
    blinkForever(eyesOverlay, {{kEyesClosed, kEyesShut}, {kBlinkOff, kEyesOpenShort}, {kEyesClosed, kEyesShut},
                               {kBlinkOff, kEyesOpenLong}});
}

// Built hidden and returned for the caller to keep; the snack's finish shows it, as finishIceCream
// does with its own.
eng::Sprite* SnackCounter::buildTrophy(int choice) {
    const ChoiceDef& def = kChoiceDefs[choice];
    eng::Sprite* trophy = addChild(eng::Sprite::create(director(), def.trophy, def.trophyPlace), kTrophyZ);
    trophy->setScale(def.trophyScale);
    trophy->setVisible(false);
    return trophy;
}

// Both are indexes from 0 to kChoices - 1, unchecked. Call it once for each handover: every call
// runs another endless blink on next's highlight. The finished one's blink is not stopped here,
// only hidden.
void SnackCounter::passHighlight(int done, int next) {
    blinkHighlight(choices[next].highlight, next);
    choices[done].highlight->setVisible(false);
    choices[next].highlight->setVisible(true);
}

// Grows the snack's background to full size, then calls reveal. The background must start at scale
// 0 for the growth to show, as the ice cream's does. Busy and opening are set here but not
// cleared, so reveal has to clear both, or the checks on them would go on refusing touches.
void SnackCounter::openSnack(eng::Sprite* snackBackground, bool& opening, eng::Vec2 at,
                           std::function<void()> reveal) {
    eng::playEffect(director(), "m_click.mp3");
    // Set through the reference before the growth starts, so a second tap on the button meanwhile
    // does not open the snack again.
    opening = true;
    // Moved before the restart, so the burst comes out where the finger touched.
    doneParticles().front()->setPosition(at);
    doneParticles().front()->restart();
    setBusy(true);
    snackBackground->run(act::sequence(act::scaleTo(snack::kOpenSeconds, 1.0f), act::call(std::move(reveal))));
}

void SnackCounter::pulse(eng::Node* node, float a, float b) { motion::pulse(node, a, b, snack::kPulseStep); }

// Bursts wherever the emitter was last put, so callers place it first: the ice cream moves it to
// the column a cone is carried to.
void SnackCounter::sparkle() { burstSparkles(doneParticles().front(), snack::kCheers); }
