#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/cleaning/hall_pieces.h"
#include "scenes/frame/activity_frame.h"

namespace eng {
class Sprite;
}
namespace hall {
struct PulseDef;
}

// The cleaning and seat-repair activity. Trash goes in the dustbin and lost items in the
// basket (in any order); then the cloth rubs the mud away, the wiper the puddles, the vacuum
// the dirt; then three new springs go into the broken seat and the needle sews its cover.
// `progress` says which of these the hall is at, and each piece's record what is done within
// it; the grab rules of onTouchBegan read them. The frame's `busy` is on while a piece is held
// or a step that must finish runs.
class CleaningHall : public ActivityFrame {
public:
    static constexpr int kSprings = 3;

    // The hall's stages, in the order they come.
    enum class Progress {
        pickup,              // trash to the dustbin, lost things to the basket, in any order
        mud,                 // both are in: the cloth may rub the mud
        mudCued,             // the same, the cloth pulsing to be noticed (from the next move on)
        water,               // the wiper on the puddles
        dirt,                // the vacuum on the dirt
        brokenSpring,        // the broken spring waits for its tap
        springPanelOpening,  // tapped: its close-up opens
        springs,             // the close-up is open: the new springs go in, one after another
        seatPanelOpening,    // the torn seat was tapped: its close-up opens
        needle,              // the needle waits for its tap
        sewing,              // the cut is sewn shut; the lock stays on to the end
    };

    // `exits` are where its panel and the back key lead.
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, const ActivityExits& exits);

    explicit CleaningHall(const ActivityExits& exits);
    ~CleaningHall() override;

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;

private:
    // --- building (cleaning_hall.cpp) ------------------------------------------------------------
    void buildPickup();
    void buildRubbing();
    void buildSeat();
    void refreshTouchBoxes();
    // Moves the sparkles to `at`; half a second later they burst with a cheer.
    void sparkleBurst(eng::Vec2 at);

    // --- pickup (pickup.cpp) -------------------------------------------------------------
    bool pickItem(int group, eng::Vec2 at);
    void dropItem(int group, int item);
    void groupComplete(int group);

    // --- rubbing (rubbing.cpp) -----------------------------------------------------------
    // What a rubbing stage does besides the shared mechanic; null: nothing.
    struct RubCues {
        // Where the hall is once the stage is clear.
        Progress after;
        // The stage's tool may be picked up.
        bool (CleaningHall::*open)() const;
        void (CleaningHall::*onGrab)();
        void (CleaningHall::*onComplete)();
        void (CleaningHall::*afterToolLeft)();
    };
    static const RubCues kRubCues[];

    bool pickTool(int stage, eng::Vec2 at);
    // The held tool rubs every spot of its stage under `working`, until the stage is clear.
    void rubAt(int stage, eng::Vec2 working);
    // One rub of spot i; true when it cleared the whole stage.
    bool rubSpot(int stage, int i);
    bool stageCleared(int stage);
    void rubStageComplete(int stage);
    void startClothCue();
    bool mudOpen() const;
    bool waterOpen() const;
    bool dirtOpen() const;
    void clothGrabbed();
    void vacuumGrabbed();
    void mudCleared();
    void afterClothLeft();
    void afterWiperLeft();
    void afterVacuumLeft();
    eng::Sprite* tool(int stage) const { return stages[stage].tool; }

    // A piece's pulse between the two scales of `def`, from now on.
    static void pulse(eng::Node* node, const hall::PulseDef& def);

    // --- springs and seat (springs.cpp, sewing.cpp) --------------------------------------
    // An arrow's bob: 30 points down and back, forever, from where it stands.
    static void bob(eng::Node* arrow);
    // Moves the guide arrow to `at` and starts its bob again from there.
    void placeGuideArrow(eng::Vec2 at);
    bool tapBrokenSpring(eng::Vec2 at);
    void openSpringPanel();
    bool pickSpring(int k, eng::Vec2 at);
    void springArrived(int k);
    void closeSpringPanel();
    void showSpringPanelParts(bool show);
    bool tapSeatHole(eng::Vec2 at);
    bool tapNeedle(eng::Vec2 at);
    void startSewing();
    // The 26 stitches and the needle's leaving, on the needle.
    void sewStitches();
    void sewingDone();

    // --- pieces --------------------------------------------------------------------------
    // By hall::kTrashGroup and hall::kFoundGroup.
    std::array<hall::PickupGroup, 2> groups;
    eng::Sprite* guideArrow;
    // By hall::kMudStage, kWaterStage, kDirtStage.
    std::array<hall::RubStage, hall::kRubStageCount> stages;
    eng::Sprite* brokenSpring;
    eng::Sprite* springPanel;
    std::array<hall::SpringPlace, kSprings> springs;
    eng::Sprite* seatHole;
    eng::Sprite* seatPanel;
    eng::Sprite* seatCutView;
    eng::Sprite* needle;

    // --- hit boxes, taken once when the layer is built -----------------------------------
    eng::Rect brokenSpringBox;
    eng::Rect seatHoleBox;
    eng::Rect needleBox;

    // --- progress ------------------------------------------------------------------------
    Progress progress;
    // Rubs counted for the rubbing sounds, over all three stages.
    int rubCount;
};
