#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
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
// The flags below carry the progress; the grab rules of onTouchBegan read them.
class Play5 : public ActivityFrame {
public:
    static constexpr int kTrash = 6;
    static constexpr int kFound = 6;
    static constexpr int kMud = 3;
    static constexpr int kWater = 2;
    static constexpr int kDirt = 6;
    static constexpr int kSprings = 3;

    static std::unique_ptr<eng::Scene> createScene();

    Play5();
    ~Play5() override;

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchMoved(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

private:
    // One pickup group (trash or lost items) as the scene's own fields.
    struct PickupGroup {
        int index;
        std::span<eng::Sprite*> items;
        std::span<eng::Rect> rects;
        std::span<bool> done;
        bool& held;
        bool& allDone;
        const eng::Rect& containerRect;
        eng::Sprite* containerBack;
        eng::Sprite* arrow;
    };
    // One rubbing stage (mud, puddles or dirt) as the scene's own fields.
    struct RubStage {
        int index;
        eng::Sprite* tool;
        bool& held;
        const eng::Rect& toolRect;
        std::span<eng::Sprite*> targets;
        std::span<eng::Rect> rects;
        std::span<int> alpha;
        std::span<bool> done;
        bool& allDone;
    };

    // --- building (play5.cpp) ------------------------------------------------------------
    void buildPickup();
    void buildRubbing();
    void buildSeat();
    void refreshTouchRects();
    // Moves the sparkles to `at`; half a second later they burst with a cheer.
    void sparkleBurst(eng::Vec2 at);

    // --- pickup (pickup.cpp) -------------------------------------------------------------
    PickupGroup pickupGroup(int group);
    bool grabItem(PickupGroup g, eng::Vec2 at);
    void dragItem(PickupGroup g, eng::Vec2 at);
    void releaseItem(PickupGroup g);
    void landItem(PickupGroup g, int item);
    void groupComplete(PickupGroup g);

    // --- rubbing (rubbing.cpp) -----------------------------------------------------------
    // What a rubbing stage does besides the shared mechanic; null: nothing.
    struct RubCues {
        // The stage's tool may be picked up.
        bool (Play5::*open)() const;
        void (Play5::*onGrab)();
        void (Play5::*onComplete)();
        void (Play5::*afterToolLeft)();
    };
    static const RubCues kRubCues[];

    RubStage rubStage(int stage);
    bool grabTool(RubStage s, eng::Vec2 at);
    void rubWithTool(RubStage s, eng::Vec2 finger);
    // One rub of target i; true when it finished the stage.
    bool rubTarget(RubStage s, int i);
    void releaseTool(RubStage s);
    void rubStageComplete(RubStage s);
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

    // A piece's pulse between the two scales of `def`, from now on.
    static void pulse(eng::Node* node, const hall::PulseDef& def);

    // --- springs and seat (springs.cpp, sewing.cpp) --------------------------------------
    // An arrow's bob: 30 points down and back, forever, from where it stands.
    static void bob(eng::Node* arrow);
    // Moves the guide arrow to `at` and starts its bob again from there.
    void placeGuideArrow(eng::Vec2 at);
    bool tapBrokenSpring(eng::Vec2 at);
    void openSpringPanel();
    bool grabSpring(int k, eng::Vec2 at);
    void dragSpring(int k, eng::Vec2 at);
    void releaseSpring(int k);
    void springArrived(int k);
    void closeSpringPanel();
    void showSpringPanelParts(bool show);
    bool tapSeatHole(eng::Vec2 at);
    bool tapNeedle(eng::Vec2 at);
    void startSewing();
    // The 26 stitches and the needle's leaving, on the needle.
    void sewStitches();
    void sewingDone();

    // --- nodes ---------------------------------------------------------------------------
    std::array<eng::Sprite*, kTrash> trashItems;
    std::array<eng::Sprite*, kFound> foundItems;
    eng::Sprite* binBack;
    eng::Sprite* basketBack;
    eng::Sprite* binArrow;
    eng::Sprite* guideArrow;
    std::array<eng::Sprite*, kMud> mudStains;
    eng::Sprite* cloth;
    std::array<eng::Sprite*, kWater> waterPuddles;
    eng::Sprite* wiper;
    std::array<eng::Sprite*, kDirt> dirtSpots;
    eng::Sprite* vacuum;
    eng::Sprite* brokenSpring;
    eng::Sprite* springPanel;
    std::array<eng::Sprite*, kSprings> springLeft;
    std::array<eng::Sprite*, kSprings> springRight;
    std::array<eng::Sprite*, kSprings> springSlots;
    std::array<eng::Sprite*, kSprings> newSprings;
    eng::Sprite* seatHole;
    eng::Sprite* seatPanel;
    eng::Sprite* seatCutView;
    eng::Sprite* needle;

    // --- hit boxes -----------------------------------------------------------------------
    // Taken once, when the layer is built.
    eng::Rect binRect;
    eng::Rect basketRect;
    eng::Rect wiperRect;
    eng::Rect brokenSpringRect;
    std::array<eng::Rect, kSprings> slotRects;
    eng::Rect seatHoleRect;
    eng::Rect needleRect;
    // Taken at the start of every touch (and where a target is cleared).
    eng::Rect clothRect;
    eng::Rect vacuumRect;
    std::array<eng::Rect, kMud> mudRects;
    std::array<eng::Rect, kWater> waterRects;
    std::array<eng::Rect, kTrash> trashRects;
    std::array<eng::Rect, kFound> foundRects;
    std::array<eng::Rect, kDirt> dirtRects;
    std::array<eng::Rect, kSprings> newSpringRects;

    // --- progress ------------------------------------------------------------------------
    // A tool or item is held, or a step that must finish runs: no new grab starts.
    bool touchLocked;
    // The item dragged, or the target rubbed last.
    int selectedIndex;
    bool trashHeld;
    bool foundHeld;
    std::array<bool, kTrash> trashDone;
    std::array<bool, kFound> foundDone;
    bool allTrashDone;
    bool allFoundDone;
    // The cloth has started its pulse, once both groups were done.
    bool clothCueStarted;
    bool clothHeld;
    bool wiperHeld;
    bool vacuumHeld;
    std::array<bool, kMud> mudDone;
    std::array<bool, kWater> waterDone;
    std::array<bool, kDirt> dirtDone;
    bool allMudDone;
    bool allWaterDone;
    bool allDirtDone;
    // What is left of each target's opacity.
    std::array<int, kMud> mudAlpha;
    std::array<int, kWater> waterAlpha;
    std::array<int, kDirt> dirtAlpha;
    // Rubs counted for the rubbing sounds, over all three stages.
    int rubCount;
    bool springTapped;
    bool springStageOn;
    std::array<bool, kSprings> springHeld;
    std::array<bool, kSprings> springPlaced;
    bool seatStarted;
    bool needleReady;
    bool needleStarted;
};
