/*
 * Builds a cleaning activity and sorts its touches: loose items go into a bin or a basket, marks
 * are rubbed off with tools, and a torn seat gets new springs and a needle. The build methods make
 * the sprites once and keep pointers to them, with some boxes measured there and then. Each new
 * touch measures the rest again, then offers its point to one possible target after another until
 * one takes it. The busy flag keeps a second action from starting while one is under way.
 */
#include "scenes/cleaning/cleaning_hall.h"

#include <string>

#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/cleaning/hall_layout.h"
#include "scenes/frame/frame_def.h"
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
    .playAgain = &CleaningHall::createScene,
};

// Joins stem, number and suffix: numbered("p5_dirt", 1) gives "p5_dirt1.png". Callers that loop
// from 0 add 1, because the pictures count from 1.
std::string numbered(std::string_view stem, int n, std::string_view suffix = ".png") {
    return std::string(stem) + std::to_string(n) + std::string(suffix);
}

}  // namespace

void CleaningHall::pulse(eng::Node* node, const hall::PulseDef& def) { motion::pulse(node, def.a, def.b, def.step); }

// The second move undoes the first, so each round ends where it began and the arrow does not
// drift. Both moves are relative, so the same bob serves an arrow at any place.
void CleaningHall::bob(eng::Node* arrow) {
    arrow->run(act::forever(act::sequence(act::moveBy(hall::kBobSeconds, hall::kBob),
                                          act::moveBy(hall::kBobSeconds, hall::kBob * -1.0f))));
}

std::unique_ptr<eng::Scene> CleaningHall::createScene(eng::Director& director, const ActivityExits& exits) {
    return makeScene<CleaningHall>(director, "CleaningHall", exits);
}

CleaningHall::CleaningHall(const ActivityExits& exits)
    : ActivityFrame(kFrame, exits),
      groups{},
      guideArrow(nullptr),
      stages{},
      brokenSpring(nullptr),
      springPanel(nullptr),
      springs{},
      seatHole(nullptr),
      seatPanel(nullptr),
      seatCutView(nullptr),
      needle(nullptr),
      brokenSpringBox{},
      seatHoleBox{},
      needleBox{},
      progress(Progress::pickup),
      rubCount(0) {
    // The build loops run up to these counts, so they must be set before buildContent(); a count
    // left at 0 would give a stage no spots.
    for (int s = 0; s < hall::kRubStageCount; ++s) stages[s].count = hall::kRubStages[s].targetsAt.size();
}

CleaningHall::~CleaningHall() = default;

bool CleaningHall::buildContent() {
    buildPickup();
    buildRubbing();
    buildSeat();
    return true;
}

// Each container is two pictures at one place, its front and back halves at separate depths. The
// drop box is measured from the back half, once, and refreshTouchBoxes() leaves it alone.
void CleaningHall::buildPickup() {
    using namespace hall;
    PickupGroup& trash = groups[kTrashGroup];
    PickupGroup& found = groups[kFoundGroup];

    addChild(eng::Sprite::create(director(), kBinFront, kPickup[kTrashGroup].container), kFrontHalfZ);
    trash.back = addChild(eng::Sprite::create(director(), kBinBack, kPickup[kTrashGroup].container), kBackHalfZ);
    trash.containerBox = trash.back->boundingBox();

    trash.arrow = addChild(eng::Sprite::create(director(), "arrow.png", kBinArrowAt), kArrowZ);
    trash.arrow->setVisible(false);
    bob(trash.arrow);
    guideArrow = addChild(eng::Sprite::create(director(), "arrow.png", kGuideOverBasket), kGuideArrowZ);
    guideArrow->setVisible(false);
    bob(guideArrow);
    // The guide arrow stands over the basket while a lost item is held.
    found.arrow = guideArrow;

    for (int group : {kTrashGroup, kFoundGroup}) {
        const PickupDef& def = kPickup[group];
        for (int i = 0; i < kItemsPerGroup; ++i) {
            eng::Sprite* item = addChild(eng::Sprite::create(director(), numbered(def.stem, i + 1), def.homes[i]), kItemZ);
            item->setScale(kItemScale);
            pulse(item, kItemPulse);
            groups[group].items[i].sprite = item;
        }
    }

    // The mud stage is put together in two places: its spots here, its cloth in buildRubbing().
    // Each spot's index is also its depth, so where two overlap the later one lies on top.
    RubStage& mud = stages[kMudStage];
    for (std::size_t i = 0; i < mud.count; ++i)
        mud.spots[i].sprite = addChild(eng::Sprite::create(director(), "p1_mud.png", kMudPos[i]), static_cast<int>(i));

    addChild(eng::Sprite::create(director(), kBasketFront, kPickup[kFoundGroup].container), kFrontHalfZ);
    found.back = addChild(eng::Sprite::create(director(), kBasketBack, kPickup[kFoundGroup].container), kBackHalfZ);
    found.containerBox = found.back->boundingBox();
}

void CleaningHall::buildRubbing() {
    using namespace hall;
    RubStage& mud = stages[kMudStage];
    RubStage& water = stages[kWaterStage];
    RubStage& dirt = stages[kDirtStage];

    mud.tool = addChild(eng::Sprite::create(director(), "p5_cloth.png", kClothAt), kToolZ);
    mud.tool->setScale(kClothScale);

    water.tool = addChild(eng::Sprite::create(director(), "p1_viper.png", kWiperHome), kToolZ);
    water.tool->setScale(kWiperScale);

    for (std::size_t i = 0; i < water.count; ++i) {
        water.spots[i].sprite = addChild(eng::Sprite::create(director(), numbered("p1_water", static_cast<int>(i) + 1), kWaterPos[i]),
                                         static_cast<int>(i));
    }
    for (std::size_t i = 0; i < dirt.count; ++i)
        dirt.spots[i].sprite =
            addChild(eng::Sprite::create(director(), numbered("p5_dirt", static_cast<int>(i) + 1), kDirtPos[i]), kDirtZ);

    dirt.tool = addChild(eng::Sprite::create(director(), "p5_vacume.png", kVacuumAt), kVacuumZ);
    // This waits until the three tools exist, since it may measure any of them. A box taken here
    // stays at the tool's starting place, because refreshTouchBoxes() passes over these stages.
    for (int s = 0; s < kRubStageCount; ++s)
        if (kRubStages[s].boxTakenOnce) stages[s].toolBox = stages[s].tool->boundingBox();
}

void CleaningHall::buildSeat() {
    using namespace hall;
    // The loops below index kSpringDefs by k up to kSprings, so a table of another length must not
    // compile.
    static_assert(std::size(kSpringDefs) == kSprings);
    addChild(eng::Sprite::create(director(), "p5_bar.png", kBarAt), kBarZ);
    brokenSpring = addChild(eng::Sprite::create(director(), "p5_spring_1.png", kBrokenSpringAt), kBrokenSpringZ);
    brokenSpringBox = brokenSpring->boundingBox();

    // The spring close-up waits at scale 0, its parts hidden.
    springPanel = addChild(eng::Sprite::create(director(), "p5_sp_bg.png", kCentre), kPanelZ);
    springPanel->setScale(0);
    for (int k = 0; k < kSprings; ++k) {
        SpringPlace& place = springs[k];
        place.left = addChild(eng::Sprite::create(director(), numbered("p5_spring_l", k + 1), kSpringDefs[k].left), kOverPanelZ);
        place.left->setVisible(false);
    }
    for (int k = 0; k < kSprings; ++k) {
        SpringPlace& place = springs[k];
        place.right = addChild(eng::Sprite::create(director(), numbered("p5_spring_r", k + 1), kSpringDefs[k].right), kPanelZ);
        place.right->setVisible(false);
    }
    // The slots are drop boxes only: never seen.
    for (int k = 0; k < kSprings; ++k) {
        SpringPlace& place = springs[k];
        place.slot = addChild(eng::Sprite::create(director(), numbered("p5_spring_c", k + 1), kSpringDefs[k].slot), kPanelZ);
        place.slotBox = place.slot->boundingBox();
        place.slot->setOpacity(0);
    }
    // New spring k uses the same picture as slot k, so the two match in shape. All of them start
    // at one shared place, hidden, with their pulse already running.
    for (int k = 0; k < kSprings; ++k) {
        SpringPlace& place = springs[k];
        place.spring = addChild(eng::Sprite::create(director(), numbered("p5_spring_c", k + 1), kNewSpringStart), kPanelZ);
        place.spring->setVisible(false);
        pulse(place.spring, kSpringPulse);
    }

    seatHole = addChild(eng::Sprite::create(director(), "p5_seat_cut1.png", kSeatHoleAt), kSeatHoleZ);
    seatHoleBox = seatHole->boundingBox();
    seatPanel = addChild(eng::Sprite::create(director(), "p5_seat_bg.png", kCentre), kPanelZ);
    seatPanel->setScale(0);
    seatCutView = addChild(eng::Sprite::create(director(), "p5_seat_cut.png", kCentre), kOverPanelZ);
    seatCutView->setVisible(false);
    // The needle's box is measured here once and kept, as are those of the broken spring and the
    // seat hole; a change that moves one of these three must measure it again.
    needle = addChild(eng::Sprite::create(director(), "p5_needle.png", kNeedleAt), kNeedleOutZ);
    needleBox = needle->boundingBox();
    needle->setVisible(false);
}

// Reads the boxes from the sprites as they stand now, so a hit test follows whatever has moved or
// changed size since the last touch. It follows every item, tool, spot and spring pointer without
// a null check, so buildContent() must have run.
void CleaningHall::refreshTouchBoxes() {
    for (hall::PickupGroup& group : groups)
        for (hall::Item& item : group.items) item.box = item.sprite->boundingBox();
    for (int s = 0; s < hall::kRubStageCount; ++s) {
        hall::RubStage& stage = stages[s];
        // A tool whose box was taken at build time keeps that one, wherever the tool is now.
        if (!hall::kRubStages[s].boxTakenOnce) stage.toolBox = stage.tool->boundingBox();
        for (hall::Spot& spot : stage.targets()) spot.box = spot.sprite->boundingBox();
    }
    for (hall::SpringPlace& place : springs) place.springBox = place.spring->boundingBox();
}

// The order of the tests settles overlaps: bin items, basket items, tools by stage, the broken
// spring, the new springs, the seat hole, then the needle. The first to accept the point ends the
// search.
bool CleaningHall::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    refreshTouchBoxes();
    // The touch is always claimed; while something is held or runs, it starts nothing.
    if (busy()) return true;
    // A pick-up clicks and locks through the carry; a tap does both here.
    auto tapped = [this](bool tap) {
        // The tap method has already run by now, as its result is the argument, so it works before
        // the lock is set. A tap that hit nothing makes no sound and leaves the hall free.
        if (tap) {
            eng::playEffect(director(), hall::kClick);
            setBusy(true);
        }
        return tap;
    };
    if (pickItem(hall::kTrashGroup, at) || pickItem(hall::kFoundGroup, at)) return true;
    for (int stage = 0; stage < hall::kRubStageCount; ++stage)
        if (pickTool(stage, at)) return true;
    if (tapped(tapBrokenSpring(at))) return true;
    for (int k = 0; k < kSprings; ++k)
        if (pickSpring(k, at)) return true;
    // The || is there for its short circuit: the needle is tried only when the seat hole did not
    // take the touch. The result itself is not needed.
    tapped(tapSeatHole(at)) || tapped(tapNeedle(at));
    return true;
}

// The finger's position is not used: any movement during the mud step asks for the cloth's cue,
// and asks again on each further move.
void CleaningHall::onTouchMoved(const eng::Touch&) {
    if (progress == Progress::mud) startClothCue();
}

// The emitter moves at once, but sparkles and sounds wait for kBurstDelay, and the stop comes
// kBurstSeconds after that. With no emitter the whole burst is skipped, its sounds included.
void CleaningHall::sparkleBurst(eng::Vec2 at) {
    if (doneParticles().empty()) return;
    eng::ParticleEmitter* sparkles = doneParticles().front();
    sparkles->setPosition(at);
    // The emitter is shared: an earlier burst's stop still lands when it is due.
    sparkles->run(act::sequence(act::wait(hall::kBurstDelay), act::call([this, sparkles] {
                                    sparkles->restart();
                                    eng::playEffect(director(), "m_sparking.mp3");
                                    // One of kBurstCheers cheers is picked at random; the 1 added
                                    // turns a draw of 0 into "m_random_1.mp3".
                                    eng::playEffect(director(), numbered("m_random_", director().random().below(hall::kBurstCheers) + 1,
                                                             ".mp3"));
                                }),
                                act::wait(hall::kBurstSeconds), act::call([sparkles] { sparkles->stop(); })));
}
