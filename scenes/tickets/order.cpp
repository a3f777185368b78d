// Taking a customer's order: the TV button, the speech bubble and the menu board.
#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/tickets/pictures.h"
#include "scenes/tickets/ticket_desk.h"

namespace act = eng::act;

bool TicketDesk::mayTakeOrder(int k) const {
    const Turn& turn = turns[k];
    if (turn.tvTapped || busy() || turn.ticketReady) return false;
    // One customer after another, and only once this one stands at the counter: the TV button
    // of the customer who just left still shows while the next one walks in.
    if (k > 0 && !turns[k - 1].delivered) return false;
    return turn.arrived;
}

void TicketDesk::takeOrder(int k) {
    Turn& turn = turns[k];
    eng::playEffect(director(), desk::kClick);
    turn.tvTapped = true;
    turn.tvButton->stopAllActions();
    turn.tvButton->setScale(1);
    turn.tvButton->setVisible(false);
    menuBoard->setVisible(true);
    ++turn.page;
    turn.answer = director().random().below(desk::kChoices);
    for (eng::Sprite* choice : menuChoices) choice->setVisible(true);
    orderBubble->run(act::sequence(act::wait(desk::kBubbleWait), act::scaleTo(desk::kBubbleGrow, 1.0f),
                                   act::call([this, k] { showOrder(k); })));
}

void TicketDesk::showOrder(int k) {
    const Turn& turn = turns[k];
    motion::swapPicture(orderIcon, desk::menuPicture(turn.page + 1, turn.answer + 1));
    orderIcon->setVisible(true);
    setBusy(true);
}

void TicketDesk::checkMenuChoice(int k, eng::Vec2 at) {
    Turn& turn = turns[k];
    for (int j = 0; j < desk::kChoices; ++j) {
        if (!menuChoices[j]->boundingBox().contains(at) || turn.itemChosen || turn.ticketReady) continue;
        // The customer has not said yet what they want.
        if (!busy()) continue;
        eng::playEffect(director(), desk::kClick);
        if (j != turn.answer) {
            // Wrong: the menu stays open; the child may try again as often as they like.
            eng::playEffect(director(), desk::kWrong);
            continue;
        }
        eng::playEffect(director(), desk::kRight);
        turn.itemChosen = true;
        orderIcon->setVisible(false);
        orderBubble->setScale(0);
        run(act::sequence(act::wait(desk::kPrintAfterChoice), act::call([this, k] { printTicket(k); })));
    }
}
