// What the child sees on a fresh desk: what is on the screen, what stands on what and what is
// drawn over what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/tickets/desk_fixture.h"

namespace {

using namespace desk_test;

bool within(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST(TicketDeskLayout, EachPieceIsOnScreenInItsPlaceAndDrawOrder) {
    Desk d;
    d.start();
    // Everything on the desk is on the screen; the order's icon sits inside its bubble, each
    // choice on the menu board, and the lips on the mascot's face at the left edge.
    const std::vector<const eng::Node*> seen = {d.sprite("p1_bg.png"), d.sprite("p1_desk.png"), d.printer(),
                                                d.tvButton(1), d.menuBoard(), d.bubble(), d.icon(),
                                                d.sprite("p4_chr_1_lips.png"), d.choice(1), d.choice(4)};
    for (const eng::Node* n : seen) {
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(within(d.h.screenBox(*n), {{0, 0}, {1096, 640}})) << n->position().x << " " << n->position().y;
    }
    // The bubble grows from nothing when an order comes; grown, it holds the icon.
    d.bubble()->setScale(1.0f);
    EXPECT_TRUE(within(d.h.screenBox(*d.icon()), d.h.screenBox(*d.bubble())));
    for (int j = 1; j <= 4; ++j) EXPECT_TRUE(within(d.h.screenBox(*d.choice(j)), d.h.screenBox(*d.menuBoard()))) << j;

    // Behind the desk: the hall, then the customers with their eyes over them.
    const int deskAt = drawIndex(d.sprite("p1_desk.png"));
    EXPECT_LT(drawIndex(d.sprite("p1_bg.png")), drawIndex(d.customer(1)));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_LT(drawIndex(d.customer(k)), drawIndex(d.eyes(k))) << k;
        EXPECT_LT(drawIndex(d.eyes(k)), deskAt) << k;
    }
    // On the desk: the printer and the TV; the ticket comes out over the printer; the bubble
    // and its icon over the customer's head; the choices on the board.
    EXPECT_GT(drawIndex(d.printer()), deskAt);
    EXPECT_GT(drawIndex(d.tvButton(1)), deskAt);
    EXPECT_GT(drawIndex(d.ticket(1)), drawIndex(d.printer()));
    EXPECT_GT(drawIndex(d.bubble()), deskAt);
    EXPECT_GT(drawIndex(d.icon()), drawIndex(d.bubble()));
    EXPECT_GT(drawIndex(d.choice(1)), drawIndex(d.menuBoard()));
    EXPECT_GT(drawIndex(d.menuBoard()), drawIndex(d.tvButton(1)));

    // Nothing the child taps overlaps: the TV, the four choices and the ticket's rest.
    std::vector<eng::Rect> targets = {d.tvButton(1)->boundingBox(), d.ticket(1)->boundingBox()};
    for (int j = 1; j <= 4; ++j) targets.push_back(d.choice(j)->boundingBox());
    for (std::size_t a = 0; a < targets.size(); ++a)
        for (std::size_t b = a + 1; b < targets.size(); ++b) {
            const bool apart = targets[a].maxX() < targets[b].minX() || targets[b].maxX() < targets[a].minX() ||
                               targets[a].maxY() < targets[b].minY() || targets[b].maxY() < targets[a].minY();
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    // The ticket's rest is outside every customer at the counter, so a ticket is only handed
    // over when carried there.
    const eng::Vec2 counters[] = {{588, 320}, {588, 320}, {588, 320}, {588, 390}};
    for (int k = 1; k <= 4; ++k) {
        eng::Sprite* c = d.customer(k);
        const eng::Rect box = c->boundingBox();
        const eng::Rect atCounter{box.origin + (counters[k - 1] - c->position()), box.size};
        EXPECT_FALSE(atCounter.contains(kTicketRest)) << k;
        EXPECT_TRUE(atCounter.contains({538, 320})) << k;
    }
}

}  // namespace
