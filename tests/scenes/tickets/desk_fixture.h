#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/sprite.h"
#include "scenes/tickets/ticket_desk.h"
#include "tests/scenes/frame/activity_fixture.h"

namespace desk_test {

using namespace activity_test;

inline constexpr eng::Vec2 kTv{228, 220};
inline constexpr eng::Vec2 kTicketRest{748, 120};
inline constexpr eng::Vec2 kCounter{588, 320};
inline constexpr eng::Vec2 kBubble{648, 520};
inline constexpr eng::Vec2 kIcon{648, 540};
inline constexpr eng::Vec2 kChoicePlaces[] = {{363, 250}, {363, 160}, {508, 260}, {508, 170}};
// Nowhere near the customer, the menu or the TV.
inline constexpr eng::Vec2 kAway{900, 500};

inline std::string choicePicture(int j) { return "p1_menu_1_btn_" + std::to_string(j) + ".png"; }

// One harness with the ticket desk on it; one per test (harnesses are not to overlap).
struct Desk : ActivityOnHarness {
    // Opens the desk; nothing of it has ticked yet.
    void start() { open(h, TicketDesk::createScene(h.director(), menuExits())); }

    eng::Sprite* customer(int k) const { return sprite("p1_chr_" + std::to_string(k) + ".png"); }
    // The eyes blink, so they are found by either picture.
    eng::Sprite* eyes(int k) const {
        const std::string stem = "p4_chr_" + std::to_string(k);
        if (auto* open = sprite(stem + "_eyes.png")) return open;
        return sprite(stem + "_eyesClosed.png");
    }
    eng::Sprite* ticket(int k) const { return sprite("p1_printer_ticket.png", static_cast<std::size_t>(k - 1)); }
    eng::Sprite* tvButton(int k) const { return sprite("p1_btn_tv.png", static_cast<std::size_t>(k - 1)); }
    eng::Sprite* printer() const { return sprite("p1_printer.png"); }
    eng::Sprite* bubble() const { return sprite("p1_notification.png"); }
    eng::Sprite* menuBoard() const { return sprite("p1_menu_bg.png"); }
    // The order icon is the menu picture sitting in the bubble.
    eng::Sprite* icon() const {
        for (int j = 1; j <= 4; ++j)
            for (eng::Node* n : h.nodesWithPicture(choicePicture(j)))
                if (n->position() == kIcon) return dynamic_cast<eng::Sprite*>(n);
        return nullptr;
    }
    eng::Sprite* choice(int j) const {
        for (eng::Node* n : h.nodesWithPicture(choicePicture(j)))
            if (n->position() == kChoicePlaces[j - 1]) return dynamic_cast<eng::Sprite*>(n);
        return nullptr;
    }
    bool menuShown() const {
        if (!GameHarness::shown(menuBoard())) return false;
        for (int j = 1; j <= 4; ++j)
            if (!GameHarness::shown(choice(j))) return false;
        return true;
    }

    // The item the bubble shows, 1..4, or 0 while it shows none.
    int wanted() const {
        const eng::Sprite* i = icon();
        if (!GameHarness::shown(i)) return 0;
        for (int j = 1; j <= 4; ++j)
            if (i->picture() == choicePicture(j)) return j;
        return 0;
    }
    int wrongItem() const { return wanted() % 4 + 1; }

    // --- play -----------------------------------------------------------------------------
    void tapTv() { h.tap(kTv); }
    void tapChoice(int j) { h.tap(kChoicePlaces[j - 1]); }
    // The TV tap, then the bubble's 2.0 s until the wanted item shows.
    void takeOrder() {
        tapTv();
        h.advance(2.0);
    }
    // The right choice, then until the ticket may be taken (2.5 s).
    void chooseRightAndPrint() {
        tapChoice(wanted());
        h.advance(2.5);
    }
    // The ticket picked up and moved onto the counter, where it is handed over at once.
    void handOver() { carry(kTicketRest, kCounter); }
    // One whole turn, ending when the next customer's TV button shows (4.0 s after the drop).
    void serve() {
        takeOrder();
        chooseRightAndPrint();
        handOver();
        h.advance(4.0);
    }
};

}  // namespace desk_test
