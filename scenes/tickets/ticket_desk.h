#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"
#include "scenes/tickets/desk_table.h"
#include "scenes/tickets/turn.h"

namespace eng {
class Sprite;
}

// The ticket desk: four customers come one after another. For each the child taps the TV
// button, reads the wanted item in the speech bubble, picks it on the menu board, and hands
// the printed ticket over; the customer says thanks and walks off, the next walks in. After
// the fourth, the finish button comes. The frame's `busy` is on while a step runs or the
// ticket is held (no TV tap, no pick-up), and a menu choice needs it on.
class TicketDesk : public ActivityFrame {
public:
    // `exits` are where its panel and the back key lead.
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, const ActivityExits& exits);

    explicit TicketDesk(const ActivityExits& exits);
    ~TicketDesk() override;

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;

private:
    // Taking the order.
    bool mayTakeOrder(int k) const;
    void takeOrder(int k);
    void showOrder(int k);
    void checkMenuChoice(int k, eng::Vec2 at);
    // Printing and handing over.
    void printTicket(int k);
    void ticketOut(int k);
    void checkTicketPickUp(int k, eng::Vec2 at);
    void handOver(int k);
    void thank(int k);
    void leave(int k);
    void customerArrived(int next);

    // One record a customer, each with its pieces and its flags.
    std::array<Turn, desk::kCustomers> turns;
    eng::Sprite* lips;
    eng::Sprite* printer;
    eng::Sprite* menuBoard;
    std::array<eng::Sprite*, desk::kChoices> menuChoices;
    eng::Sprite* orderBubble;
    eng::Sprite* orderIcon;
    // The stored "chr" value plus one, 1..4.
    int deskSlot;
};
