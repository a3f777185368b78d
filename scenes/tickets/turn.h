#pragma once

// One customer's turn at the desk, told by its flags; every visit starts from these defaults.
struct Turn {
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
