/*
 * Builds the snack counter scene and routes its input to the three snacks. buildContent creates
 * the choice screen and the pieces of every snack in one pass, so the touch code can rely on them
 * being there. A touch first brings the hit boxes up to date, then is offered to the popcorn, the
 * milkshake and the ice cream in turn until one takes it. Finish taps come in separately and close
 * the snack whose button sent them.
 */
#include "scenes/snack/snack_counter.h"

#include <cstddef>
#include <string>

#include "bridge/private_message.h"
#include "engine/core/service_calls.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "scenes/frame/frame_def.h"
#include "scenes/scene_factory.h"

namespace {

constexpr int kChoiceScreenZ = 0;
constexpr eng::Vec2 kFinishAt{998, 540};

// Three finish buttons on one spot, one per snack, each closing its own. The back key leads
// home as in every other activity: a child who learnt it there would be stuck here otherwise.
const FrameDef kFrame{
    .background = "s2_bg.png",
    .backgroundZ = kChoiceScreenZ,
    .finishButtons = {{.position = kFinishAt},
                      {.position = kFinishAt, .pressed = "h_home.PNG"},
                      {.position = kFinishAt, .pressed = "h_home.PNG"}},
    .doneParticles = {{548, 320}},
    .finishBeforePanel = true,
    .particlesInContent = true,
    .playAgain = &SnackCounter::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> SnackCounter::createScene(eng::Director& director, const ActivityExits& exits) {
    return makeScene<SnackCounter>(director, "SnackCounter", exits);
}

SnackCounter::SnackCounter(const ActivityExits& exits)
    : ActivityFrame(kFrame, exits),
      choices{},
      eyesOverlay(nullptr),
      popcornTrophy(nullptr),
      shakeTrophy(nullptr),
      iceCreamTrophy(nullptr),
      countdown(3),
      countdownRunning(true),
      countdownLabel(nullptr),
      fontFile("f_HoboStd.otf"),
      popcornOpening(false),
      popcornOpen(false),
      oilDone(false),
      saltDone(false),
      popcornDone(false),
      fillPercent(0),
      popcornBackground(nullptr),
      popcornMachine(nullptr),
      machineMiddle(nullptr),
      oilSprite(nullptr),
      bottleSprite(nullptr),
      saltFallSprite(nullptr),
      saltSprite(nullptr),
      flavorSprite(nullptr),
      flavorFallSprite(nullptr),
      fillBar(nullptr),
      drainBar(nullptr),
      kernels{},
      popcornSprite(nullptr),
      oilBox{},
      machineBox{},
      flavorBox{},
      saltBox{},
      shakeOpening(false),
      shakeOpen(false),
      milkDone(false),
      sugarDone(false),
      fruitAdded(false),
      pickedFruit(0),
      blenderOn(false),
      shakeDone(false),
      shakeBackground(nullptr),
      blenderBase(nullptr),
      blenderBoxSprite(nullptr),
      milkSprite(nullptr),
      sugarSprite(nullptr),
      blenderCover(nullptr),
      sugarHint(nullptr),
      fruits{},
      onButton(nullptr),
      offButton(nullptr),
      milkParticles(nullptr),
      blenderBox{},
      milkBox{},
      sugarBox{},
      onBox{},
      offBox{},
      iceCreamOpening(false),
      iceCreamOpen(false),
      columns{},
      iceCreamBackground(nullptr),
      iceMachine(nullptr),
      iceCreamParticles(nullptr),
      ringSprite(nullptr) {
    // Links 0 to 1, 1 to 2 and 2 to 3; the last column gets no successor here. The links point
    // into this object's own array, so they hold only while the scene stays where it was
    // constructed.
    for (std::size_t k = 0; k + 1 < columns.size(); ++k) columns[k].next = &columns[k + 1];
}

SnackCounter::~SnackCounter() = default;

// The frame has built the finish buttons, the panel and the choice screen's background.
// Nodes of equal z draw in the order they are added here.
bool SnackCounter::buildContent() {
    buildChoiceScreen();
    buildParticles();
    buildGreetingAndEyes();
    // The popcorn trophy goes in before the popcorn's pieces, the other two after their own
    // snack's, so moving a call can change what covers what.
    popcornTrophy = buildTrophy(kPopcornChoice);
    buildPopcorn();
    buildMilkshake();
    buildCountdown();
    shakeTrophy = buildTrophy(kShakeChoice);
    buildIceCream();
    iceCreamTrophy = buildTrophy(kIceCreamChoice);
    return true;
}

bool SnackCounter::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    // The boxes are taken again at each touch because the checks below compare the finger with
    // them; the milkshake's are fixed when it is built.
    for (snack::ChoiceButton& choice : choices) choice.box = choice.button->boundingBox();
    refreshPopcornBoxes();
    refreshIceCreamBoxes();
    // Every step needs the counter free and takes it, so one touch starts one step at most.
    if (popcornTouchBegan(at)) return true;
    if (shakeTouchBegan(at)) return true;
    iceCreamTouchBegan(at);
    return true;
}

// The buttons share one spot, so the sender tells them apart. Their indexes follow kFrame's list,
// popcorn first, and not the choice constants, where 0 is the ice cream.
void SnackCounter::onFinishButton(eng::Node* sender) {
    eng::playEffect(director(), "m_click.mp3");
    if (sender == finishButton(0)) {
        finishPopcorn();
    } else if (sender == finishButton(1)) {
        finishShake();
    } else if (sender == finishButton(2)) {
        finishIceCream();
    }
}

// From 3 the ticks show 2, 1 and 0; the fourth reaches -1 and hides the label in the same call.
// Later ticks return at once, so the count stays at -1.
void SnackCounter::countdownTick(float) {
    if (!countdownRunning) return;
    --countdown;
    countdownLabel->setText(std::to_string(countdown));
    if (countdown < 0) {
        countdownRunning = false;
        countdownLabel->setVisible(false);
    }
}

// Only the message and the sound are added here; the frame's startEnding does the rest.
void SnackCounter::ending() {
    privateMessage("showSlot3");
    startEnding();
    eng::playEffect(director(), "m_sparking.mp3");
}
