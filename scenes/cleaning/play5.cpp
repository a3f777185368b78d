/*
 * Builds the hall's sprites and hit boxes, sets the starting state and routes each touch to the
 * step that wants it. buildContent creates the pieces for pickup, rubbing and seat repair up
 * front, some of them hidden or at scale 0, and must run before any touch, because the handlers
 * use the sprite pointers unchecked. A touch first refreshes the boxes that can change, then
 * offers its position to the grab methods in a fixed order. The held flags decide where later
 * moves and the release go, and touchLocked keeps a new grab from starting.
 */
#include "scenes/cleaning/play5.h"

#include <cstdlib>
#include <string>

#include "effects/pulse.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/scene_factory.h"

namespace act = eng::act;

namespace {

// The hall's frame: the finish button by the dustbin's corner, one sparkle by the bin.
const FrameDef kFrame{
    .background = "p5_bg.png",
    .backgroundZ = -1,
    .finishButtons = {{.position = {998, 530}}},
    .doneParticles = {{968, 190}},
    .finishTap = {.sounds = {"m_click.mp3", "m_done.mp3"}, .command = "showSlot3"},
    .playAgain = &Play5::createScene,
};

// File numbers start at 1, so callers with a zero-based index add one: numbered("p5_dirt", 1)
// gives "p5_dirt1.png".
std::string numbered(std::string_view stem, int n, std::string_view suffix = ".png") {
    return std::string(stem) + std::to_string(n) + std::string(suffix);
}

}  // namespace

void Play5::pulse(eng::Node* node, const hall::PulseDef& def) { Pulse::run(node, def.a, def.b, def.step); }

void Play5::bob(eng::Node* arrow) {
    // The two moves are equal and opposite, so each round ends where it began and the arrow does
    // not drift.
    arrow->run(act::forever(act::sequence(act::moveBy(hall::kBobSeconds, hall::kBob),
                                          act::moveBy(hall::kBobSeconds, hall::kBob * -1.0f))));
}

// kFrame.playAgain points here too, so a replay gets a newly built scene and no flag has to be
// reset by hand.
std::unique_ptr<eng::Scene> Play5::createScene() { return makeScene<Play5>("Play5"); }

Play5::Play5()
    : ActivityFrame(kFrame),
      trashItems{},
      foundItems{},
      binBack(nullptr),
      basketBack(nullptr),
      binArrow(nullptr),
      guideArrow(nullptr),
      mudStains{},
      cloth(nullptr),
      waterPuddles{},
      wiper(nullptr),
      dirtSpots{},
      vacuum(nullptr),
      brokenSpring(nullptr),
      springPanel(nullptr),
      springLeft{},
      springRight{},
      springSlots{},
      newSprings{},
      seatHole(nullptr),
      seatPanel(nullptr),
      seatCutView(nullptr),
      needle(nullptr),
      binRect{},
      basketRect{},
      wiperRect{},
      brokenSpringRect{},
      slotRects{},
      seatHoleRect{},
      needleRect{},
      clothRect{},
      vacuumRect{},
      mudRects{},
      waterRects{},
      trashRects{},
      foundRects{},
      dirtRects{},
      newSpringRects{},
      touchLocked(false),
      selectedIndex(0),
      trashHeld(false),
      foundHeld(false),
      trashDone{},
      foundDone{},
      allTrashDone(false),
      allFoundDone(false),
      clothCueStarted(false),
      clothHeld(false),
      wiperHeld(false),
      vacuumHeld(false),
      mudDone{},
      waterDone{},
      dirtDone{},
      allMudDone(false),
      allWaterDone(false),
      allDirtDone(false),
      rubCount(0),
      springTapped(false),
      springStageOn(false),
      springHeld{},
      springPlaced{},
      seatStarted(false),
      needleReady(false),
      needleStarted(false) {
    // These three arrays are not in the initializer list, so without the fills their elements
    // would hold indeterminate values.
    mudAlpha.fill(hall::kFullOpacity);
    waterAlpha.fill(hall::kFullOpacity);
    dirtAlpha.fill(hall::kFullOpacity);
}

Play5::~Play5() = default;

bool Play5::buildContent() {
    buildPickup();
    buildRubbing();
    buildSeat();
    return true;
}

void Play5::buildPickup() {
    using namespace hall;
    const PickupDef& trash = kPickup[kTrashGroup];
    const PickupDef& found = kPickup[kFoundGroup];

    addChild(eng::Sprite::create(kBinFront, trash.container), kFrontHalfZ);
    // The two halves share one position but have their own z. Only the back half is remembered:
    // its box, taken once here, stands for the whole bin.
    binBack = addChild(eng::Sprite::create(kBinBack, trash.container), kBackHalfZ);
    binRect = binBack->boundingBox();

    binArrow = addChild(eng::Sprite::create("arrow.png", kBinArrowAt), kArrowZ);
    binArrow->setVisible(false);
    // The bob already runs while the arrow is hidden, so showing it later takes no more than
    // setVisible(true).
    bob(binArrow);
    guideArrow = addChild(eng::Sprite::create("arrow.png", kGuideOverBasket), kArrowZ);
    guideArrow->setVisible(false);
    bob(guideArrow);

    for (int group : {kTrashGroup, kFoundGroup}) {
        const PickupDef& def = kPickup[group];
        // The span views trashItems or foundItems, so writing items[i] fills the scene's own
        // field. Use only the group's items at this point: basketBack and basketRect are not set
        // until the end of this method.
        std::span<eng::Sprite*> items = pickupGroup(group).items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i] = addChild(eng::Sprite::create(numbered(def.stem, static_cast<int>(i) + 1), def.homes[i]),
                                kItemZ);
            items[i]->setScale(kItemScale);
            pulse(items[i], kItemPulse);
        }
    }

    // The index doubles as z, so the stains lie at 0, 1 and 2, above the background at -1.
    for (int i = 0; i < kMud; ++i) mudStains[i] = addChild(eng::Sprite::create("p1_mud.png", kMudPos[i]), i);

    addChild(eng::Sprite::create(kBasketFront, found.container), kFrontHalfZ);
    basketBack = addChild(eng::Sprite::create(kBasketBack, found.container), kBackHalfZ);
    basketRect = basketBack->boundingBox();
}

void Play5::buildRubbing() {
    using namespace hall;
    cloth = addChild(eng::Sprite::create("p5_cloth.png", kClothAt), kToolZ);
    cloth->setScale(kClothScale);

    wiper = addChild(eng::Sprite::create("p1_viper.png", kWiperHome), kToolZ);
    wiper->setScale(kWiperScale);
    // Read after the scale is set and not refreshed later, because refreshTouchRects leaves the
    // wiper out.
    wiperRect = wiper->boundingBox();

    for (int i = 0; i < kWater; ++i) {
        waterPuddles[i] = addChild(eng::Sprite::create(numbered("p1_water", i + 1), kWaterPos[i]), i);
        waterRects[i] = waterPuddles[i]->boundingBox();
    }
    for (int i = 0; i < kDirt; ++i)
        dirtSpots[i] = addChild(eng::Sprite::create(numbered("p5_dirt", i + 1), kDirtPos[i]), kDirtZ);

    vacuum = addChild(eng::Sprite::create("p5_vacume.png", kVacuumAt), kVacuumZ);
}

void Play5::buildSeat() {
    using namespace hall;
    addChild(eng::Sprite::create("p5_bar.png", kBarAt), kBarZ);
    brokenSpring = addChild(eng::Sprite::create("p5_spring_1.png", kBrokenSpringAt), kBrokenSpringZ);
    brokenSpringRect = brokenSpring->boundingBox();

    // The spring close-up waits at scale 0, its parts hidden.
    springPanel = addChild(eng::Sprite::create("p5_sp_bg.png", kCentre), kPanelZ);
    // The close-up's parts are added to the scene, not to this panel, so its scale does not reach
    // them and each has to be hidden and shown on its own.
    springPanel->setScale(0);
    for (int k = 0; k < kSprings; ++k) {
        springLeft[k] = addChild(eng::Sprite::create(numbered("p5_spring_l", k + 1), kSpringDefs[k].left), kOverPanelZ);
        springLeft[k]->setVisible(false);
    }
    for (int k = 0; k < kSprings; ++k) {
        springRight[k] = addChild(eng::Sprite::create(numbered("p5_spring_r", k + 1), kSpringDefs[k].right), kPanelZ);
        springRight[k]->setVisible(false);
    }
    // The slots are drop boxes only: never seen.
    for (int k = 0; k < kSprings; ++k) {
        // Slot k uses the same picture as new spring k, so the drop box has the size of the spring
        // that belongs in it.
        springSlots[k] = addChild(eng::Sprite::create(numbered("p5_spring_c", k + 1), kSpringDefs[k].slot), kPanelZ);
        slotRects[k] = springSlots[k]->boundingBox();
        // Opacity hides the slot independently of its visible flag, so a later setVisible(true)
        // does not bring it into view.
        springSlots[k]->setOpacity(0);
    }
    for (int k = 0; k < kSprings; ++k) {
        newSprings[k] = addChild(eng::Sprite::create(numbered("p5_spring_c", k + 1), kNewSpringStart), kPanelZ);
        newSprings[k]->setVisible(false);
        pulse(newSprings[k], kSpringPulse);
    }

    seatHole = addChild(eng::Sprite::create("p5_seat_cut1.png", kSeatHoleAt), kSeatHoleZ);
    seatHoleRect = seatHole->boundingBox();
    seatPanel = addChild(eng::Sprite::create("p5_seat_bg.png", kCentre), kPanelZ);
    seatPanel->setScale(0);
    seatCutView = addChild(eng::Sprite::create("p5_seat_cut.png", kCentre), kOverPanelZ);
    seatCutView->setVisible(false);
    needle = addChild(eng::Sprite::create("p5_needle.png", kNeedleAt), kNeedleOutZ);
    // Taken once, so it is valid only while the needle stands at kNeedleAt.
    needleRect = needle->boundingBox();
    needle->setVisible(false);
}

// Needs every sprite built. The shared loops rely on equal counts: kMud also bounds the new
// springs (3 each), and kTrash also bounds the lost items and the dirt (6 each). If one of these
// counts changes, its array needs a loop of its own.
void Play5::refreshTouchRects() {
    clothRect = cloth->boundingBox();
    vacuumRect = vacuum->boundingBox();
    for (int i = 0; i < kMud; ++i) {
        mudRects[i] = mudStains[i]->boundingBox();
        newSpringRects[i] = newSprings[i]->boundingBox();
    }
    for (int i = 0; i < kWater; ++i) waterRects[i] = waterPuddles[i]->boundingBox();
    for (int i = 0; i < kTrash; ++i) {
        trashRects[i] = trashItems[i]->boundingBox();
        foundRects[i] = foundItems[i]->boundingBox();
        dirtRects[i] = dirtSpots[i]->boundingBox();
    }
}

// The refresh comes first, even for a touch the lock then turns away, because pieces pulse and
// move between touches. After that the first method to return true wins: trash, lost items, tools
// in stage order, broken spring, new springs, seat hole, needle. Where pieces overlap, the earlier
// one in this order takes the touch, and a touch grabs at most one thing.
bool Play5::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    refreshTouchRects();
    // The touch is always claimed; while something is held or runs, it grabs nothing.
    if (touchLocked) return true;

    bool grabbed = grabItem(pickupGroup(hall::kTrashGroup), at) || grabItem(pickupGroup(hall::kFoundGroup), at);
    for (int stage = 0; !grabbed && stage < std::ssize(hall::kRubStages); ++stage)
        grabbed = grabTool(rubStage(stage), at);
    grabbed = grabbed || tapBrokenSpring(at);
    for (int k = 0; !grabbed && k < kSprings; ++k) grabbed = grabSpring(k, at);
    grabbed = grabbed || tapSeatHole(at) || tapNeedle(at);

    // The lock is set here for every kind of grab and not cleared in this method, so a grab method
    // that returns true commits its step to releasing it.
    if (grabbed) {
        eng::playEffect("m_click.mp3");
        touchLocked = true;
    }
    return true;
}

void Play5::onTouchMoved(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    if (trashHeld) dragItem(pickupGroup(hall::kTrashGroup), at);
    if (foundHeld) dragItem(pickupGroup(hall::kFoundGroup), at);
    // Checked on movement, not when the last item lands, so the cue waits for a finger to move
    // after both groups are done.
    if (allTrashDone && allFoundDone && !clothCueStarted) startClothCue();
    for (int stage = 0; stage < std::ssize(hall::kRubStages); ++stage) {
        // RubStage is a view rebuilt on each pass; held is a reference, so the test reads the
        // scene's current flag.
        RubStage s = rubStage(stage);
        if (s.held) rubWithTool(s, at);
    }
    for (int k = 0; k < kSprings; ++k)
        if (springHeld[k]) dragSpring(k, at);
}

// The held flags alone decide what is let go, so the touch's position is not used. touchLocked is
// not cleared at this level.
void Play5::onTouchEnded(const eng::Touch&) {
    if (trashHeld) releaseItem(pickupGroup(hall::kTrashGroup));
    if (foundHeld) releaseItem(pickupGroup(hall::kFoundGroup));
    for (int stage = 0; stage < std::ssize(hall::kRubStages); ++stage) {
        RubStage s = rubStage(stage);
        if (s.held) releaseTool(s);
    }
    for (int k = 0; k < kSprings; ++k)
        if (springHeld[k]) releaseSpring(k);
}

// The position changes at once but the burst waits for kBurstDelay, so a second call within that
// time moves the first burst to the later place as well. Without an emitter there is neither burst
// nor sound.
void Play5::sparkleBurst(eng::Vec2 at) {
    if (doneParticles.empty()) return;
    eng::ParticleEmitter* sparkles = doneParticles.front();
    sparkles->setPosition(at);
    // The emitter is shared: an earlier burst's stop still lands when it is due.
    sparkles->run(act::sequence(act::wait(hall::kBurstDelay), act::call([sparkles] {
                                    sparkles->restart();
                                    eng::playEffect("m_sparking.mp3");
                                    // The remainder runs from 0 to kBurstCheers - 1, so adding 1
                                    // keeps the file number in 1 to kBurstCheers; a remainder of 0
                                    // plays "m_random_1.mp3".
                                    eng::playEffect(numbered("m_random_", std::rand() % hall::kBurstCheers + 1,
                                                             ".mp3"));
                                }),
                                act::wait(hall::kBurstSeconds), act::call([sparkles] { sparkles->stop(); })));
}
