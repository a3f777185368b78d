#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"
#include "scenes/snack/counter_pieces.h"

namespace eng {
class Label;
class ParticleEmitter;
class ProgressBar;
class Sprite;
}  // namespace eng

// The snack counter: a choice screen and three snacks made in a fixed order, popcorn, then a
// milkshake, then four ice-cream cones. Every piece is built up front and hidden; opening a
// snack grows its background over the choice screen, its finish button shrinks it away again
// and leaves a trophy behind. After the ice cream the completion panel comes down.
//
// The scene is one class over several files: the choice screen and the touch dispatch here
// and in choice_screen.cpp, each snack in its own file with its own table of places and times.
// The frame's `busy` is on while a touch step runs (a piece is held or its animation plays):
// no other step starts.
class SnackCounter : public ActivityFrame {
public:
    // `exits` are where its panel and the back key lead.
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, const ActivityExits& exits);

    // Choice buttons, by the index of their fields: button 1 opens the ice cream, button 2
    // the popcorn, button 3 the milkshake.
    static constexpr int kChoices = 3;
    static constexpr int kIceCreamChoice = 0;
    static constexpr int kPopcornChoice = 1;
    static constexpr int kShakeChoice = 2;
    static constexpr int kKernels = 7;
    static constexpr int kFruits = 3;
    static constexpr int kColumns = 4;

    explicit SnackCounter(const ActivityExits& exits);
    ~SnackCounter() override;

    // The three finish buttons' handler: each closes its own snack; the third ends the scene.
    void onFinishButton(eng::Node* sender) override;
    // The blender's countdown tick, every second once the blender runs.
    void countdownTick(float elapsed);

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;

private:
    // --- choice screen (choice_screen.cpp) ------------------------------------------------
    // The choice buttons and their highlights, the one to choose blinking.
    void buildChoiceScreen();
    // The greeting and the counter character's blinking eyes.
    void buildGreetingAndEyes();
    // The trophy a finished snack leaves on the choice screen, hidden until then.
    eng::Sprite* buildTrophy(int choice);
    // The highlight of choice `next` blinks from now on; `done`'s goes.
    void passHighlight(int done, int next);
    // Opens a snack: the click, the burst at the finger, its background grows; `reveal` runs
    // when it has grown.
    void openSnack(eng::Sprite* snackBackground, bool& opening, eng::Vec2 at, std::function<void()> reveal);
    // The pulse of a piece a child may pick next.
    static void pulse(eng::Node* node, float a, float b);
    // A sparkle burst where the done sparkles stand now.
    void sparkle();

    // --- popcorn (popcorn.cpp) ------------------------------------------------------------
    void buildPopcorn();
    void refreshPopcornBoxes();
    // Each snack's pieces are carried by the frame's `carry`; let go of, a piece slides home
    // and pulses there, and the counter is free at once.
    bool popcornTouchBegan(eng::Vec2 at);
    void dropOil();
    void dropSalt();
    void dropFlavor();
    void startPopping();
    void finishPopcorn();

    // --- milkshake (milkshake.cpp) --------------------------------------------------------
    void buildMilkshake();
    void buildCountdown();
    bool shakeTouchBegan(eng::Vec2 at);
    void dropMilk();
    void dropSugar();
    void dropFruit();
    void switchBlenderOn();
    void finishShake();

    // --- ice cream (ice_cream.cpp) --------------------------------------------------------
    void buildIceCream();
    void refreshIceCreamBoxes();
    bool iceCreamTouchBegan(eng::Vec2 at);
    void placeCone(int k);
    void pressDispenser(int k);
    void scoopGrown(int k);
    void finishIceCream();
    // The panel comes down.
    void ending();

    // --- the choice screen ----------------------------------------------------------------
    // By kIceCreamChoice, kPopcornChoice, kShakeChoice.
    std::array<snack::ChoiceButton, kChoices> choices;
    eng::Sprite* eyesOverlay;
    eng::Sprite* popcornTrophy;
    eng::Sprite* shakeTrophy;
    eng::Sprite* iceCreamTrophy;
    std::int32_t countdown;
    bool countdownRunning;
    eng::Label* countdownLabel;
    std::string fontFile;

    // --- popcorn --------------------------------------------------------------------------
    bool popcornOpening;
    bool popcornOpen;
    bool oilDone;
    bool saltDone;
    bool popcornDone;
    // The oil stream's bar, 0 to 100 in steps of ten.
    std::int32_t fillPercent;
    eng::Sprite* popcornBackground;
    eng::Sprite* popcornMachine;
    eng::Sprite* machineMiddle;
    eng::Sprite* oilSprite;
    eng::Sprite* bottleSprite;
    eng::Sprite* saltFallSprite;
    eng::Sprite* saltSprite;
    eng::Sprite* flavorSprite;
    eng::Sprite* flavorFallSprite;
    eng::ProgressBar* fillBar;
    eng::ProgressBar* drainBar;
    std::array<eng::Sprite*, kKernels> kernels;
    eng::Sprite* popcornSprite;
    eng::Rect oilBox;
    // The kettle: where every ingredient is dropped.
    eng::Rect machineBox;
    eng::Rect flavorBox;
    eng::Rect saltBox;

    // --- milkshake ------------------------------------------------------------------------
    bool shakeOpening;
    bool shakeOpen;
    bool milkDone;
    bool sugarDone;
    // One fruit went in; the others stay out.
    bool fruitAdded;
    std::int32_t pickedFruit;
    bool blenderOn;
    bool shakeDone;
    eng::Sprite* shakeBackground;
    eng::Sprite* blenderBase;
    // Never shown: it only gives the blender's drop box.
    eng::Sprite* blenderBoxSprite;
    // The milk in the jug, rising from the bottom while the carton pours.
    eng::ProgressBar* blenderMilk;
    eng::Sprite* milkSprite;
    eng::Sprite* sugarSprite;
    eng::Sprite* blenderCover;
    eng::Sprite* sugarHint;
    std::array<snack::Fruit, kFruits> fruits;
    eng::Sprite* onButton;
    // Drawn beside the on button; it answers nothing.
    eng::Sprite* offButton;
    eng::ParticleEmitter* milkParticles;
    // Taken once at build time: the pieces always come back to where these were taken.
    eng::Rect blenderBox;
    eng::Rect milkBox;
    eng::Rect sugarBox;
    eng::Rect onBox;
    eng::Rect offBox;

    // --- ice cream ------------------------------------------------------------------------
    bool iceCreamOpening;
    bool iceCreamOpen;
    // Each column linked to the next in the constructor.
    std::array<snack::IceCreamColumn, kColumns> columns;
    eng::Sprite* iceCreamBackground;
    eng::Sprite* iceMachine;
    eng::ParticleEmitter* iceCreamParticles;
    // Turns around the dispenser button to press next.
    eng::Sprite* ringSprite;
};
