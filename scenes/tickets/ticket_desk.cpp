#include "scenes/tickets/ticket_desk.h"

#include "effects/motions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/frame_def.h"
#include "scenes/scene_factory.h"
#include "scenes/tickets/desk_slot.h"
#include "scenes/tickets/pictures.h"

namespace {

// The ticket desk's frame: the finish button higher in the corner, the interstitial shown at
// the finish tap and not again by the panel.
const FrameDef kFrame{
    .background = "p1_bg.png",
    .backgroundZ = desk::kBackgroundZ,
    .finishButtons = {{.position = {1010, 560}}},
    .doneParticles = {{548, 320}},
    .finishTap = {.sounds = {"m_click.mp3"}, .command = "showSlot1"},
    .panelShowsAd = false,
    .playAgain = &TicketDesk::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> TicketDesk::createScene(eng::Director& director, const ActivityExits& exits) {
    return makeScene<TicketDesk>(director, "TicketDesk", exits);
}

TicketDesk::TicketDesk(const ActivityExits& exits)
    : ActivityFrame(kFrame, exits),
      // Customer 1 is at the counter from the start; the others still have to walk in.
      turns{Turn{.arrived = true}, Turn{}, Turn{}, Turn{}},
      lips(nullptr),
      printer(nullptr),
      menuBoard(nullptr),
      menuChoices{},
      orderBubble(nullptr),
      orderIcon(nullptr),
      deskSlot(1) {}

TicketDesk::~TicketDesk() = default;

bool TicketDesk::buildContent() {
    using namespace desk;
    deskSlot = deskSlotFrom(director(), eng::readSetting(director(), "chr"));
    const SlotDef& slot = kSlotDefs[deskSlot - 1];

    for (int k = 0; k < kCustomers; ++k) {
        Turn& turn = turns[k];
        turn.customer = addChild(eng::Sprite::create(director(), customerPicture(k + 1), kTurns[k].start), kCustomerZ);
        turn.customerBox = turn.customer->boundingBox();
    }
    // The eyes are the layer's own children laid over their customer; they move along with it.
    for (int k = 0; k < kCustomers; ++k) {
        Turn& turn = turns[k];
        turn.eyes = addChild(eng::Sprite::create(director(), eyesOpenPicture(k + 1), kTurns[k].start), kCustomerZ);
        motion::blink(turn.eyes, eyesOpenPicture(k + 1), eyesClosedPicture(k + 1));
    }
    lips = addChild(eng::Sprite::create(director(), lipsPicture(deskSlot), slot.lips), kCustomerZ);

    addChild(eng::Sprite::create(director(), kDesk, kCentre), kDeskZ);
    printer = addChild(eng::Sprite::create(director(), kPrinterPicture, kPrinter), kPrinterZ);

    for (Turn& turn : turns) {
        turn.ticket = addChild(eng::Sprite::create(director(), kTicket, kTicketRest), kTicketZ);
        turn.ticket->setVisible(false);
    }
    // All four TV buttons pulse from the start; only the first customer's shows.
    for (Turn& turn : turns) {
        turn.tvButton = addChild(eng::Sprite::create(director(), kTv, kTvButton), kTvZ);
        motion::pulseGently(turn.tvButton);
        turn.tvButton->setVisible(&turn == &turns.front());
    }

    // The bubble is there at no size until an order is taken.
    orderBubble = addChild(eng::Sprite::create(director(), kBubble, kBubbleCounter + kBubbleOffset), kBubbleZ);
    orderBubble->setScale(0);
    orderIcon = addChild(eng::Sprite::create(director(), menuPicture(1, 1), kBubbleCounter + kIconOffset), kBubbleZ);
    orderIcon->setScale(kIconScale);
    orderIcon->setVisible(false);

    menuBoard = addChild(eng::Sprite::create(director(), kMenuBoardPicture, kMenuBoard), kMenuBoardZ);
    menuBoard->setVisible(false);
    for (int j = 0; j < kChoices; ++j) {
        menuChoices[j] = addChild(eng::Sprite::create(director(), menuPicture(1, j + 1), kChoicePlaces[j]), kChoiceZ);
        menuChoices[j]->setVisible(false);
    }

    // The pick-up place stays where the tickets rest, wherever a ticket goes.
    for (Turn& turn : turns) turn.ticketBox = turn.ticket->boundingBox();
    return true;
}

bool TicketDesk::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    for (Turn& turn : turns) {
        turn.tvBox = turn.tvButton->boundingBox();
        turn.customerBox = turn.customer->boundingBox();
    }
    // Every turn is asked; the flags let one of them act.
    for (int k = 0; k < desk::kCustomers; ++k) {
        if (turns[k].tvBox.contains(at) && mayTakeOrder(k))
            takeOrder(k);
        else
            checkTicketPickUp(k, at);
        if (turns[k].tvTapped) checkMenuChoice(k, at);
    }
    return true;
}
