#pragma once

namespace eng {
class Node;
class Label;
}  // namespace eng

// How the coin counter and the panels that slide over the completion panel move.

// The coin flies up to the counter in 0.5 s, shrinking from twice its size, with a sound; the
// label then shows `n` and the coin hides.
void flyCoinToCounter(eng::Node* coin, eng::Label* label, int n);
// The coin shop slides up from below the screen to its centre (0.6 s) and settles with a bounce.
void showCoinShop(eng::Node* shop);
// `incoming` drops in from above to the centre with a bounce while `outgoing` slides down and hides.
void swapPanels(eng::Node* incoming, eng::Node* outgoing);
