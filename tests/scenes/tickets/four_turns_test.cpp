// The four customers one after another: what differs per turn, the order of turns, and the
// end of the activity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "tests/scenes/tickets/desk_fixture.h"

namespace {

using namespace desk_test;

struct TurnCase {
    eng::Vec2 enters;
    eng::Vec2 counter;
    const char* thanks;
};
const TurnCase kTurns[] = {
    {.enters = {588, 320}, .counter = {588, 320}, .thanks = "m_thanks.mp3"},
    {.enters = {1548, 320}, .counter = {588, 320}, .thanks = "m_thank_u.mp3"},
    {.enters = {1548, 370}, .counter = {588, 320}, .thanks = "m_thank.mp3"},
    {.enters = {1548, 370}, .counter = {588, 390}, .thanks = "m_thanx.mp3"},
};

TEST(TicketTurns, EachCustomerComesToTheirPlaceAndSaysTheirThanks) {
    Desk d;
    d.start();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.customer(k)->position(), kTurns[k - 1].enters) << k;

    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("customer " + std::to_string(k));
        const TurnCase& turn = kTurns[k - 1];
        EXPECT_EQ(d.customer(k)->position(), turn.counter);
        EXPECT_EQ(d.eyes(k)->position(), turn.counter);
        EXPECT_TRUE(GameHarness::shown(d.tvButton(k)));
        for (int other = 1; other <= 4; ++other)
            if (other != k) {
                EXPECT_FALSE(GameHarness::shown(d.tvButton(other))) << "TV " << other;
            }

        // The wanted item is drawn anew for every customer; the bubble is over the counter.
        d.takeOrder();
        EXPECT_NE(d.wanted(), 0);
        EXPECT_EQ(d.bubble()->position(), kBubble);
        d.chooseRightAndPrint();
        EXPECT_TRUE(GameHarness::shown(d.ticket(k)));
        EXPECT_EQ(d.ticket(k)->position(), kTicketRest);

        d.listen();
        d.handOver();
        d.h.advance(0.5);
        EXPECT_EQ(d.heard(), (std::vector<std::string>{"m_click.mp3", turn.thanks}));
        EXPECT_EQ(d.ticket(k)->position(), (eng::Vec2{538, 320}));
        // The sparkles burst over the counter every time.
        eng::ParticleEmitter* sparkle = emitters(d.h, "p_done.plist").front();
        EXPECT_EQ(sparkle->position(), kCounter);
        EXPECT_TRUE(sparkle->emitting());

        d.h.advance(2.0);
        EXPECT_EQ(d.customer(k)->position(), (turn.counter + eng::Vec2{1000, 0}));
        EXPECT_EQ(d.eyes(k)->position(), (turn.counter + eng::Vec2{1000, 0}));
        EXPECT_EQ(d.ticket(k)->position(), (eng::Vec2{1538, 320}));
        d.h.advance(1.5);
    }
    // No fifth customer: TV button 4 stays, still, and takes no order.
    EXPECT_TRUE(GameHarness::shown(d.tvButton(4)));
    EXPECT_EQ(d.tvButton(4)->scale(), 1.0f);
    d.listen();
    d.tapTv();
    EXPECT_TRUE(d.heard().empty());
    EXPECT_FALSE(GameHarness::shown(d.menuBoard()));
    EXPECT_TRUE(d.h.missingAssets.empty());
}

TEST(TicketTurns, TheFinishButtonComesOneSecondAfterTheLastCustomerLeaves) {
    Desk d;
    d.start();
    for (int k = 1; k <= 3; ++k) d.serve();
    d.takeOrder();
    d.chooseRightAndPrint();
    d.handOver();
    // The thanks at 0.5 s, the leave at 1.5 s, the finish button at 2.5 s.
    d.h.advance(2.5 - GameHarness::kFrame);
    EXPECT_FALSE(d.finishShown());
    EXPECT_LT(d.customer(4)->position().x, 1588);
    d.h.frames(1);
    EXPECT_TRUE(d.finishShown());
    EXPECT_EQ(d.customer(4)->position(), (eng::Vec2{1588, 390}));

    // The finish tap: a click and the interstitial; the panel drops in; its buttons send none.
    d.h.commands.clear();
    d.listen();
    finishAndWaitForPanel(d.h, 0);
    EXPECT_EQ(d.heard().front(), "m_click.mp3");
    EXPECT_EQ(d.h.commands, std::vector<std::string>{"showSlot1"});
    EXPECT_EQ(frame(d.h)->completePanel->position(), (eng::Vec2{548, 320}));

    // Play again: a fresh desk with customer 1 waiting.
    d.h.tap({438, 285});
    EXPECT_EQ(d.h.commands, (std::vector<std::string>{"showSlot1", "cacheSlot1"}));
    d.h.advance(1.1);
    ASSERT_EQ(d.h.sceneName(), "TicketDesk");
    EXPECT_EQ(d.customer(1)->position(), kCounter);
    EXPECT_EQ(d.customer(2)->position(), (eng::Vec2{1548, 320}));
    EXPECT_TRUE(GameHarness::shown(d.tvButton(1)));
    EXPECT_FALSE(GameHarness::shown(d.menuBoard()));
    EXPECT_FALSE(d.finishShown());
}

// Only the customer at the counter can order: the TV spot does nothing while a ticket is on
// its way, and nothing before the next customer has arrived.
TEST(TicketTurns, OrdersAreTakenOneCustomerAtATime) {
    Desk d;
    d.start();
    auto tvTapDoesNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        d.listen();
        d.tapTv();
        EXPECT_TRUE(d.heard().empty());
        EXPECT_FALSE(GameHarness::shown(d.menuBoard()));
    };

    d.takeOrder();
    d.tapChoice(d.wanted());
    d.h.advance(1.5);
    tvTapDoesNothing("while the ticket prints");
    d.h.advance(1.0);
    tvTapDoesNothing("while the ticket lies ready");
    d.carry(kTicketRest, kAway);
    tvTapDoesNothing("while the ticket slides back");
    d.h.advance(0.5);

    d.handOver();
    d.h.advance(0.5);
    tvTapDoesNothing("while customer 1 says thanks");
    // From the leave until customer 2 stands at the counter (2.5 s), TV button 1 still shows;
    // tapping it takes no order over the empty counter.
    d.h.advance(1.0);
    for (int i = 0; i < 5; ++i) {
        d.h.advance(0.5 - GameHarness::kFrame);
        tvTapDoesNothing("while customer 2 walks in");
        EXPECT_EQ(d.bubble()->scale(), 0);
        d.h.frames(1);
    }
    ASSERT_TRUE(GameHarness::shown(d.tvButton(2)));
    EXPECT_FALSE(GameHarness::shown(d.tvButton(1)));

    // Customer 2 is there: the TV spot now takes their order, and only once.
    d.listen();
    d.tapTv();
    EXPECT_EQ(d.heard(), std::vector<std::string>{"m_click.mp3"});
    EXPECT_TRUE(d.menuShown());
    EXPECT_FALSE(GameHarness::shown(d.tvButton(2)));
    d.listen();
    d.tapTv();
    EXPECT_TRUE(d.heard().empty());
}

// Customer 1's ticket cannot be taken for customer 2, nor the hidden tickets before printing.
TEST(TicketTurns, NoTicketCanBeTakenBeforeItIsPrinted) {
    Desk d;
    d.start();
    d.listen();
    d.h.tap(kTicketRest);
    d.handOver();
    d.h.advance(2.0);
    EXPECT_TRUE(d.heard().empty());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(GameHarness::shown(d.ticket(k))) << k;

    d.serve();
    d.listen();
    d.takeOrder();
    d.handOver();
    EXPECT_EQ(d.heard(), std::vector<std::string>{"m_click.mp3"});
    EXPECT_EQ(d.ticket(1)->position(), (eng::Vec2{1538, 320}));
    EXPECT_FALSE(GameHarness::shown(d.ticket(2)));
}

}  // namespace
