// Printing the ticket, handing it over, and the change of customers.
#include <vector>

#include "effects/settle.h"
#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/tickets/ticket_desk.h"

namespace act = eng::act;

void TicketDesk::printTicket(int k) {
    Turn& turn = turns[k];
    turn.ticketReady = true;
    eng::playEffect(director(), desk::kPrinting);
    menuBoard->setVisible(false);
    // The customer's TV button comes back, still, until the next customer replaces it.
    turn.tvButton->setVisible(true);
    for (eng::Sprite* choice : menuChoices) choice->setVisible(false);

    std::vector<act::ActionPtr> shake;
    for (int i = 0; i < desk::kShakeMoves; ++i)
        shake.push_back(act::moveBy(desk::kShakeMove, i % 2 == 0 ? desk::kShakeBy : desk::kShakeBy * -1.0f));
    shake.push_back(act::call([this, k] { ticketOut(k); }));
    printer->run(act::sequence(std::move(shake)));
}

void TicketDesk::ticketOut(int k) {
    eng::Sprite* ticket = turns[k].ticket;
    ticket->setVisible(true);
    settle(ticket);
    // It already lies at rest: the move is a pause before it may be taken.
    ticket->run(act::sequence(act::moveTo(desk::kTicketSettle, desk::kTicketRest),
                                  act::call([this] { setBusy(false); })));
}

// The ticket rides under the finger to its customer; let go of elsewhere it slides back to
// where it rests and pulses there.
void TicketDesk::checkTicketPickUp(int k, eng::Vec2 at) {
    const Turn& turn = turns[k];
    if (!turn.ticketBox.contains(at) || turn.delivered || !turn.ticketReady) return;
    eng::Sprite* ticket = turn.ticket;
    carry().pick({.node = ticket,
                .def = desk::kTicketCarry,
                .home = desk::kTicketRest,
                .reached = Carry::inside(turn.customerBox),
                .dropped = [this, k] { handOver(k); },
                .atHome = [ticket] { motion::pulseGently(ticket); }});
}

void TicketDesk::handOver(int k) {
    // The sparkles burst over the counter from the first hand-over on.
    if (k == 0) doneParticles().front()->setPosition(desk::kTurns[0].counter);
    const eng::Vec2 target = desk::kSlotDefs[deskSlot - 1].handOver + desk::kHandOverOffset;
    turns[k].ticket->run(act::sequence(act::moveTo(desk::kHandOverFlight, target), act::call([this, k] {
                                           settle(turns[k].ticket);
                                           thank(k);
                                       }),
                                  act::wait(desk::kThanksPause), act::call([this, k] { leave(k); })));
}

void TicketDesk::thank(int k) {
    eng::playEffect(director(), desk::kTurns[k].thanks);
    doneParticles().front()->restart();
}

void TicketDesk::leave(int k) {
    Turn& turn = turns[k];
    turn.delivered = true;
    setBusy(false);
    for (eng::Sprite* piece : {turn.customer, turn.eyes, turn.ticket}) piece->run(act::moveBy(desk::kLeave, desk::kLeaveBy));

    const int next = k + 1;
    if (next == desk::kCustomers) {
        run(act::sequence(act::wait(desk::kFinishAfterLeave), act::call([this] { finishButton()->setVisible(true); })));
        return;
    }
    const eng::Vec2 counter = desk::kTurns[next].counter;
    turns[next].customer->run(act::sequence(act::wait(desk::kNextWait), act::moveTo(desk::kWalkIn, counter),
                                       act::wait(desk::kArrivePause),
                                       act::call([this, next] { customerArrived(next); })));
    turns[next].eyes->run(act::sequence(act::wait(desk::kNextWait), act::moveTo(desk::kWalkIn, counter)));
}

void TicketDesk::customerArrived(int next) {
    turns[next].arrived = true;
    turns[next].tvButton->setVisible(true);
    turns[next - 1].tvButton->setVisible(false);
}
