// The stored "chr" value picks the desk's lips and where a ticket is handed over; the settings
// file comes from outside, so any other value falls back to 0.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "tests/scenes/tickets/desk_fixture.h"

namespace {

using namespace desk_test;

struct ChrCase {
    std::optional<int> stored;
    int slot;
    eng::Vec2 lips;
    eng::Vec2 handedTo;
    bool logged;
};

const ChrCase kCases[] = {
    {.stored = std::nullopt, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = false},
    {.stored = 0, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = false},
    {.stored = 1, .slot = 2, .lips = {125, 188}, .handedTo = {538, 240}, .logged = false},
    {.stored = 2, .slot = 3, .lips = {110, 278}, .handedTo = {538, 240}, .logged = false},
    {.stored = 3, .slot = 4, .lips = {108, 196}, .handedTo = {538, 240}, .logged = false},
    {.stored = -1, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = true},
    {.stored = 4, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = true},
    {.stored = INT_MAX, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = true},
    {.stored = INT_MIN, .slot = 1, .lips = {48, 260}, .handedTo = {538, 320}, .logged = true},
};

int linesFromTheDesk(const GameHarness& h) {
    int n = 0;
    for (const auto& e : h.log.entries) n += e.tag == "TicketDesk";
    return n;
}

TEST(TicketDeskSlot, TheStoredValuePicksLipsAndHandOverOrFallsBackToZero) {
    for (const ChrCase& c : kCases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Desk d;
        if (c.stored) d.h.settings().setInt("chr", *c.stored);
        d.start();

        const std::string lips = "p4_chr_" + std::to_string(c.slot) + "_lips.png";
        ASSERT_NE(d.sprite(lips), nullptr);
        EXPECT_EQ(d.sprite(lips)->position(), c.lips);
        EXPECT_EQ(d.h.nodesWithPicture("p4_chr_1_lips.png").size() + d.h.nodesWithPicture("p4_chr_2_lips.png").size() +
                      d.h.nodesWithPicture("p4_chr_3_lips.png").size() + d.h.nodesWithPicture("p4_chr_4_lips.png").size(),
                  1u);
        EXPECT_EQ(linesFromTheDesk(d.h), c.logged ? 1 : 0);
        EXPECT_TRUE(d.h.missingAssets.empty());

        // The bubble is over the counter whatever the slot, so the child always sees the order.
        d.takeOrder();
        EXPECT_EQ(d.bubble()->position(), kBubble);
        EXPECT_NE(d.wanted(), 0);
        d.chooseRightAndPrint();
        d.handOver();
        d.h.advance(0.5);
        EXPECT_EQ(d.ticket(1)->position(), c.handedTo);
        // The stored value is only read, never rewritten.
        d.h.reopenSettings();
        EXPECT_EQ(d.h.settings().getInt("chr"), c.stored.value_or(0));
    }
}

}  // namespace
