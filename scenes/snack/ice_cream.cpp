// Ice cream: four times over, an empty cone is dragged under the next dispenser button and the
// button tapped; a scoop grows on the cone and the next cone slides in. After the fourth scoop
// finish button 3 comes, and with it the end of the counter.
#include "effects/settle.h"
#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/snack/piece.h"
#include "scenes/snack/snack_counter.h"
#include "scenes/snack/snack_timing.h"

namespace act = eng::act;
using snack::addPiece;
using snack::PieceDef;

namespace {

// --- the machine's four columns -------------------------------------------------------------

struct ColumnDef {
    float x;
    const char* scoop;
};
constexpr ColumnDef kColumnDefs[SnackCounter::kColumns] = {
    {.x = 398, .scoop = "s2_icecream_1.png"},
    {.x = 518, .scoop = "s2_icecream_2.png"},
    {.x = 623, .scoop = "s2_icecream_3.png"},
    {.x = 728, .scoop = "s2_icecream_4.png"},
};
// Heights in a column: the dispenser button, the cone placed under it, the scoop's bottom
// edge on the cone, and the cream's particles.
constexpr float kButtonY = 295;
constexpr float kPlacedConeY = 190;
constexpr float kScoopY = 200;
constexpr float kCreamY = 270;
constexpr eng::Vec2 kScoopAnchor{0.5f, 0};

constexpr eng::Vec2 buttonAt(int k) { return {kColumnDefs[k].x, kButtonY}; }
constexpr eng::Vec2 placedConeAt(int k) { return {kColumnDefs[k].x, kPlacedConeY}; }
constexpr eng::Vec2 creamAt(int k) { return {kColumnDefs[k].x, kCreamY}; }

// --- pieces ---------------------------------------------------------------------------------

constexpr PieceDef kBackground{.picture = "p2_bg.png", .place = {548, 320}, .z = 15};
constexpr PieceDef kMachine{.picture = "s2_ice_machine.png", .place = {548, 320}, .z = 15};
constexpr const char* kCone = "s2_cone.png";
constexpr const char* kButton = "s2_button.png";
constexpr const char* kRing = "c_circle.png";
constexpr const char* kCream = "p_ice_cream.plist";
constexpr int kPieceZ = 16;
constexpr int kCreamZ = 15;

// Cone 0 stands ready; the others wait off the left edge until their turn.
constexpr eng::Vec2 kFirstConeAt{198, 190};
constexpr eng::Vec2 kConeWaitsOffScreen{-1202, 190};
// Where a cone slides in to, and where any cone rests after it was let go of.
constexpr eng::Vec2 kNextConeAt{198, 320};
constexpr eng::Vec2 kConeRests{198, 250};

// --- times ----------------------------------------------------------------------------------

constexpr double kConeToColumn = 0.8;
constexpr double kConeSettles = 0.8;
constexpr double kCreamBeforeScoop = 0.8;
constexpr double kScoopGrowing = 1.5;
constexpr double kNextConeWaits = 1.0;
constexpr double kNextConeSliding = 1.0;
constexpr double kEndingAfterCleanUp = 1.5;

// The next cone's pulse, and a released cone's.
constexpr float kConePulseA = 1.0f, kConePulseB = 0.9f;
// A cone rides under the finger at its own size.
constexpr CarryDef kConeCarry = snack::carried({0, 0}, 1.0f);

}  // namespace

void SnackCounter::buildIceCream() {
    // Only cone 0 waits for the opening; the others are already out, off the left edge.
    auto cone = [this](int k) {
        return addPiece(*this, {kCone, k == 0 ? kFirstConeAt : kConeWaitsOffScreen, kPieceZ}, k == 0);
    };
    auto button = [this](int k) { return addPiece(*this, {kButton, buttonAt(k), kPieceZ}); };
    auto scoop = [this](int k) {
        eng::Sprite* sprite = addPiece(*this, {kColumnDefs[k].scoop, {kColumnDefs[k].x, kScoopY}, kPieceZ}, false);
        sprite->setAnchor(kScoopAnchor);
        sprite->setScale(0);
        return sprite;
    };

    iceCreamBackground = addPiece(*this, kBackground, false);
    iceCreamBackground->setScale(0);
    iceMachine = addPiece(*this, kMachine);
    // The pieces go in in this order, which is their order of drawing.
    columns[0].cone = cone(0);
    columns[0].button = button(0);
    columns[0].scoop = scoop(0);
    auto cream = eng::ParticleEmitter::create(director(), kCream);
    cream->setPosition(creamAt(0));
    cream->stop();
    iceCreamParticles = addChild(std::move(cream), kCreamZ);
    columns[1].cone = cone(1);
    columns[1].button = button(1);
    ringSprite = addPiece(*this, {kRing, buttonAt(0), kPieceZ});
    motion::spinForever(ringSprite);
    columns[1].scoop = scoop(1);
    columns[2].cone = cone(2);
    columns[2].scoop = scoop(2);
    columns[2].button = button(2);
    columns[3].cone = cone(3);
    columns[3].scoop = scoop(3);
    columns[3].button = button(3);
}

void SnackCounter::refreshIceCreamBoxes() {
    for (snack::IceCreamColumn& column : columns) {
        column.buttonBox = column.button->boundingBox();
        column.coneBox = column.cone->boundingBox();
    }
}

bool SnackCounter::iceCreamTouchBegan(eng::Vec2 at) {
    if (choices[kIceCreamChoice].box.contains(at) && !busy() && !iceCreamOpening && !iceCreamOpen && shakeDone) {
        openSnack(iceCreamBackground, iceCreamOpening, at, [this] {
            for (const snack::IceCreamColumn& column : columns) column.button->setVisible(true);
            columns.front().cone->setVisible(true);
            columns.front().coneTurn = true;
            iceMachine->setVisible(true);
            iceCreamOpen = true;
            setBusy(false);
            iceCreamOpening = false;
        });
        motion::pulseGently(columns.front().cone);
        return true;
    }
    for (int k = 0; k < kColumns; ++k) {
        const snack::IceCreamColumn& column = columns[k];
        // Its pulse ends, and its slide if it is still coming in. Let go of, any cone rests on
        // the counter.
        eng::Sprite* cone = column.cone;
        if (column.coneBox.contains(at) && !column.conePlaced && column.coneTurn &&
            carry().pick({.node = cone,
                        .def = kConeCarry,
                        .home = kConeRests,
                        .reached = Carry::inside(column.buttonBox),
                        .dropped = [this, k] { placeCone(k); },
                        // The ring and the sparkles wait at the column the cone is carried to.
                        .moved = [this, k](eng::Vec2) {
                            if (k == 0) return;
                            ringSprite->setPosition(buttonAt(k));
                            doneParticles().front()->setPosition(creamAt(k));
                        },
                        .atHome = [cone] { pulse(cone, kConePulseA, kConePulseB); }})) {
            if (k > 0) iceCreamParticles->setPosition(creamAt(k));
            return true;
        }
        if (column.buttonBox.contains(at) && !busy() && !column.buttonPressed && !column.scoopFilled && column.conePlaced) {
            pressDispenser(k);
            return true;
        }
    }
    return false;
}

void SnackCounter::placeCone(int k) {
    if (k == 0) doneParticles().front()->setPosition(creamAt(0));
    snack::IceCreamColumn& column = columns[k];
    column.cone->run(act::sequence(act::moveTo(kConeToColumn, placedConeAt(k)),
                                   act::call([&column] { settle(column.cone); }), act::wait(kConeSettles),
                                   act::call([this, &column] {
                                       column.conePlaced = true;
                                       setBusy(false);
                                       ringSprite->setVisible(true);
                                       // The next cone may still be off screen: it pulses there.
                                       if (column.next) pulse(column.next->cone, kConePulseA, kConePulseB);
                                       sparkle();
                                   })));
}

void SnackCounter::pressDispenser(int k) {
    eng::playEffect(director(), "m_click.mp3");
    ringSprite->setVisible(false);
    columns[k].buttonPressed = true;
    setBusy(true);
    iceCreamParticles->restart();
    eng::playEffect(director(), "m_suger.mp3");
    run(act::sequence(act::wait(kCreamBeforeScoop), act::call([this, k] {
                          columns[k].scoop->run(act::sequence(act::scaleTo(kScoopGrowing, 1.0f),
                                                              act::call([this, k] { scoopGrown(k); })));
                      })));
}

void SnackCounter::scoopGrown(int k) {
    snack::IceCreamColumn& column = columns[k];
    settle(column.scoop);
    iceCreamParticles->stop();
    column.scoopFilled = true;
    if (snack::IceCreamColumn* next = column.next) {
        next->cone->run(act::sequence(act::wait(kNextConeWaits), act::moveTo(kNextConeSliding, kNextConeAt)));
        next->coneTurn = true;
    } else {
        finishButton(2)->setVisible(true);
    }
    setBusy(false);
    sparkle();
}

void SnackCounter::finishIceCream() {
    eng::playEffect(director(), "m_done.mp3");
    choices[kIceCreamChoice].highlight->setVisible(false);
    finishButton(2)->setVisible(false);
    iceMachine->setVisible(false);
    for (const snack::IceCreamColumn& column : columns)
        for (eng::Sprite* piece : {column.button, column.cone, column.scoop})
            snack::shrinkWith(*piece, *iceCreamBackground, snack::kCloseSeconds);
    iceCreamBackground->run(act::sequence(act::scaleTo(snack::kCloseSeconds, 0.0f), act::call([this] {
                                              for (const snack::IceCreamColumn& column : columns) {
                                                  column.button->setVisible(false);
                                                  column.cone->setVisible(false);
                                                  column.scoop->setVisible(false);
                                              }
                                              iceCreamTrophy->setVisible(true);
                                              settle(iceCreamTrophy);
                                          }),
                                          act::wait(kEndingAfterCleanUp), act::call([this] { ending(); })));
}
