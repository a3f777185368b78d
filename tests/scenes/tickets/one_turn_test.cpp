// One customer at the ticket desk, from the TV tap to the next customer, played through the
// harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "tests/scenes/tickets/desk_fixture.h"

namespace {

using namespace desk_test;
using Sounds = std::vector<std::string>;

TEST(TicketTurn, AFreshDeskWaitsForTheFirstTvTap) {
    Desk d;
    d.start();
    EXPECT_EQ(d.customer(1)->position(), kCounter);
    EXPECT_EQ(d.customer(2)->position(), (eng::Vec2{1548, 320}));
    EXPECT_EQ(d.customer(4)->position(), (eng::Vec2{1548, 370}));
    EXPECT_TRUE(GameHarness::shown(d.tvButton(1)));
    for (int k = 2; k <= 4; ++k) EXPECT_FALSE(GameHarness::shown(d.tvButton(k))) << k;
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(GameHarness::shown(d.ticket(k))) << k;
    EXPECT_EQ(d.bubble()->scale(), 0);
    EXPECT_FALSE(GameHarness::shown(d.icon()));
    EXPECT_FALSE(GameHarness::shown(d.menuBoard()));
    EXPECT_FALSE(d.finishShown());
    // Every TV button pulses, the hidden ones too; the eyes blink.
    d.h.advance(0.3);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(d.tvButton(k)->scale(), 1.0f, 1e-4) << k;
    EXPECT_EQ(d.eyes(1)->picture(), "p4_chr_1_eyesClosed.png");
    d.h.advance(0.3);
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(d.tvButton(k)->scale(), 0.9f, 1e-4) << k;
    EXPECT_TRUE(d.h.missingAssets.empty());
}

TEST(TicketTurn, OneWholeTurnRunsOnItsClock) {
    Desk d;
    d.start();

    // The TV tap: a click, the menu opens, the button stops at scale 1 and hides.
    d.listen();
    d.tapTv();
    EXPECT_EQ(d.heard(), Sounds{"m_click.mp3"});
    EXPECT_TRUE(d.menuShown());
    EXPECT_FALSE(GameHarness::shown(d.tvButton(1)));
    EXPECT_EQ(d.tvButton(1)->scale(), 1.0f);
    EXPECT_EQ(d.bubble()->position(), kBubble);

    // The bubble waits a second, grows for one, then shows what the customer wants.
    d.h.advance(1.0);
    EXPECT_NEAR(d.bubble()->scale(), 0.0f, 1e-4);
    d.h.advance(0.5);
    EXPECT_NEAR(d.bubble()->scale(), 0.5f, 1e-4);
    EXPECT_EQ(d.wanted(), 0);
    d.h.advance(0.5);
    EXPECT_NEAR(d.bubble()->scale(), 1.0f, 1e-4);
    ASSERT_NE(d.wanted(), 0);
    EXPECT_EQ(d.icon()->scale(), 0.5f);

    // The right choice: click and sparkle together, the bubble gone at once.
    d.listen();
    d.tapChoice(d.wanted());
    EXPECT_EQ(d.heard(), (Sounds{"m_click.mp3", "m_sparking.mp3"}));
    EXPECT_EQ(d.bubble()->scale(), 0);
    EXPECT_FALSE(GameHarness::shown(d.icon()));
    EXPECT_TRUE(d.menuShown());

    // A second later the printer shakes; the menu closes, TV button 1 is back and still.
    d.listen();
    d.h.advance(0.95);
    EXPECT_TRUE(d.heard().empty());
    d.h.advance(0.05);
    EXPECT_EQ(d.heard(), Sounds{"m_printer.mp3"});
    EXPECT_FALSE(GameHarness::shown(d.menuBoard()));
    EXPECT_FALSE(GameHarness::shown(d.choice(1)));
    EXPECT_TRUE(GameHarness::shown(d.tvButton(1)));
    d.h.advance(0.1);
    EXPECT_NEAR(d.printer()->position().y, 205, 1e-3);
    d.h.advance(0.1);
    EXPECT_NEAR(d.printer()->position().y, 195, 1e-3);
    EXPECT_EQ(d.tvButton(1)->scale(), 1.0f);
    d.h.advance(0.75);
    EXPECT_FALSE(GameHarness::shown(d.ticket(1)));
    d.h.advance(0.05);
    EXPECT_EQ(d.printer()->position(), (eng::Vec2{848, 195}));
    EXPECT_TRUE(GameHarness::shown(d.ticket(1)));
    EXPECT_EQ(d.ticket(1)->position(), kTicketRest);

    // For half a second the ticket cannot be taken yet.
    d.listen();
    d.h.advance(0.45);
    d.h.tap(kTicketRest);
    EXPECT_TRUE(d.heard().empty());
    d.h.advance(0.05);

    // Picked up with a click, it follows the finger; reaching the customer hands it over at once.
    d.h.down(kTicketRest);
    EXPECT_EQ(d.heard(), Sounds{"m_click.mp3"});
    d.h.move({700, 200});
    EXPECT_EQ(d.ticket(1)->position(), (eng::Vec2{700, 200}));
    d.h.move({600, 300});
    d.h.move({400, 100});
    d.h.up({400, 100});
    // The ticket flies to the customer: lifting the finger changed nothing.
    d.listen();
    d.h.advance(0.25);
    EXPECT_NEAR(d.ticket(1)->position().x, 569, 1e-3);
    EXPECT_NEAR(d.ticket(1)->position().y, 310, 1e-3);
    d.h.advance(0.25);
    EXPECT_EQ(d.ticket(1)->position(), (eng::Vec2{538, 320}));
    EXPECT_EQ(d.heard(), Sounds{"m_thanks.mp3"});
    eng::ParticleEmitter* sparkle = emitters(d.h, "p_done.plist").front();
    EXPECT_EQ(sparkle->position(), kCounter);
    EXPECT_TRUE(sparkle->emitting());

    // A second's pause, then customer 1 leaves with eyes and ticket; customer 2 comes.
    d.h.advance(1.0);
    EXPECT_EQ(d.customer(1)->position(), kCounter);
    d.h.advance(0.5);
    EXPECT_NEAR(d.customer(1)->position().x, 1088, 1e-3);
    EXPECT_NEAR(d.eyes(1)->position().x, 1088, 1e-3);
    EXPECT_NEAR(d.ticket(1)->position().x, 1038, 1e-3);
    d.h.advance(0.5);
    EXPECT_EQ(d.customer(1)->position(), (eng::Vec2{1588, 320}));
    EXPECT_EQ(d.ticket(1)->position(), (eng::Vec2{1538, 320}));
    d.h.advance(0.5);
    EXPECT_EQ(d.customer(2)->position(), (eng::Vec2{1548, 320}));
    d.h.advance(0.5);
    EXPECT_EQ(d.customer(2)->position(), kCounter);
    EXPECT_EQ(d.eyes(2)->position(), kCounter);
    EXPECT_TRUE(GameHarness::shown(d.tvButton(1)));
    d.h.advance(0.5);
    EXPECT_FALSE(GameHarness::shown(d.tvButton(1)));
    EXPECT_TRUE(GameHarness::shown(d.tvButton(2)));
    EXPECT_FALSE(d.finishShown());
    EXPECT_TRUE(d.h.missingAssets.empty());
}

TEST(TicketTurn, WrongChoicesOnlySoundUntilTheRightOne) {
    Desk d;
    d.start();
    d.tapTv();
    // Before the bubble says what is wanted the menu is silent.
    d.h.advance(1.9);
    d.listen();
    for (int j = 1; j <= 4; ++j) d.tapChoice(j);
    EXPECT_TRUE(d.heard().empty());
    d.h.advance(0.1);
    const int wanted = d.wanted();
    ASSERT_NE(wanted, 0);

    // Three wrong taps: click and error each, bubble, icon and menu stay.
    for (int i = 0; i < 3; ++i) {
        d.listen();
        d.tapChoice(d.wrongItem());
        EXPECT_EQ(d.heard(), (Sounds{"m_click.mp3", "m_error.mp3"}));
        EXPECT_EQ(d.wanted(), wanted);
        EXPECT_EQ(d.bubble()->scale(), 1.0f);
        EXPECT_TRUE(d.menuShown());
    }
    d.tapChoice(wanted);
    EXPECT_EQ(d.played("m_sparking.mp3"), 1);
    // Once chosen, the menu does nothing more until it closes.
    d.listen();
    for (int j = 1; j <= 4; ++j) d.tapChoice(j);
    EXPECT_TRUE(d.heard().empty());
    d.h.advance(1.0);
    EXPECT_EQ(d.played("m_printer.mp3"), 1);
}

TEST(TicketTurn, ATicketLetGoAwayFromTheCustomerSlidesBackAndPulses) {
    Desk d;
    d.start();
    d.takeOrder();
    d.chooseRightAndPrint();

    d.carry(kTicketRest, kAway);
    // While it slides back it cannot be taken again.
    d.h.advance(0.25);
    EXPECT_NEAR(d.ticket(1)->position().x, 824, 1e-3);
    EXPECT_NEAR(d.ticket(1)->position().y, 310, 1e-3);
    d.listen();
    d.h.tap(kTicketRest);
    EXPECT_TRUE(d.heard().empty());
    d.h.advance(0.25);
    EXPECT_EQ(d.ticket(1)->position(), kTicketRest);
    // Home again it pulses: 0.9 after 0.6 s.
    d.h.advance(0.6);
    EXPECT_NEAR(d.ticket(1)->scale(), 0.9f, 1e-4);

    // Taken again it stops pulsing at full size, and this time it reaches the customer.
    d.h.advance(0.15);
    d.h.down(kTicketRest);
    EXPECT_EQ(d.heard(), Sounds{"m_click.mp3"});
    EXPECT_EQ(d.ticket(1)->scale(), 1.0f);
    d.h.move(kCounter);
    d.h.up(kCounter);
    d.h.advance(0.5);
    EXPECT_EQ(d.played("m_thanks.mp3"), 1);
    EXPECT_EQ(d.ticket(1)->scale(), 1.0f);
}

TEST(TicketTurn, ACancelledTouchLetsGoOfTheTicket) {
    Desk d;
    d.start();
    d.takeOrder();
    d.chooseRightAndPrint();
    d.h.down(kTicketRest);
    d.h.move(kAway);
    d.h.cancel();
    d.h.advance(0.5);
    EXPECT_EQ(d.ticket(1)->position(), kTicketRest);
    // Nothing is stuck: the next touch picks it up and hands it over.
    d.handOver();
    d.h.advance(0.5);
    EXPECT_EQ(d.played("m_thanks.mp3"), 1);
}

}  // namespace
