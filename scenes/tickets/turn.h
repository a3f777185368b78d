#pragma once

#include "engine/core/geometry.h"

namespace eng {
class Sprite;
}

// One customer's turn at the desk: the customer's pieces and the flags that tell how far the
// turn has come; every visit starts from these defaults.
struct Turn {
    eng::Sprite* customer = nullptr;
    // Laid over the customer; it moves along with them.
    eng::Sprite* eyes = nullptr;
    eng::Sprite* ticket = nullptr;
    eng::Sprite* tvButton = nullptr;
    // The customer's and the TV button's boxes are taken at every touch; the ticket's once,
    // where it rests, wherever the ticket goes.
    eng::Rect customerBox{};
    eng::Rect ticketBox{};
    eng::Rect tvBox{};

    // The TV button was tapped: the menu is open for this customer.
    bool tvTapped = false;
    // The wanted item was chosen on the menu.
    bool itemChosen = false;
    // The ticket was printed and may be picked up.
    bool ticketReady = false;
    // The ticket reached the customer.
    bool delivered = false;
    // The customer stands at the counter: no order is taken from an empty counter.
    bool arrived = false;
    // The menu page, -1 until the TV tap; the whole menu is page 0.
    int page = -1;
    // Which of the four menu choices the customer wants, 0..3.
    int answer = 0;
};
