// Runs the ticket desk demo through the real pellavo program with two seeds and reads its
// traces: launch to the desk, four customers served whatever item each wants, the finish and
// the panel, play again and the back key home.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

const char* const kSeeds[] = {"1", "7"};

struct DeskRun {
    std::string seed;
    Playthrough play;

    std::vector<TraceEvent> ofType(const std::string& type) const { return ::ofType(play.events, type); }
    std::vector<TraceEvent> sounds(const std::string& file) const { return ::sounds(play.events, file); }
    // The item each customer wanted: every menu item is tapped in order, and only the wrong
    // ones before the wanted one buzz.
    std::vector<int> wantedItems() const {
        std::vector<int> out;
        int wrong = 0;
        for (const auto& e : ofType("sound")) {
            if (e.text("file") == "m_error.mp3") ++wrong;
            if (e.text("file") == "m_sparking.mp3") {
                out.push_back(wrong + 1);
                wrong = 0;
            }
        }
        return out;
    }
};

class TicketPlaythrough : public ::testing::Test {
protected:
    static const std::vector<DeskRun>& runs() {
        static const std::vector<DeskRun> once = [] {
            std::vector<DeskRun> out;
            for (const char* seed : kSeeds) out.push_back({seed, playDemo("07_tickets.txt", {"--seed", seed})});
            return out;
        }();
        return once;
    }
};

TEST_F(TicketPlaythrough, EndsNormallyWithEveryAssetFound) {
    for (const DeskRun& r : runs()) {
        SCOPED_TRACE("seed " + r.seed);
        expectEndsNormallyWithEveryAssetFound(r.play);
    }
}

// The menu to the desk, play again from the panel, and the back key home in the middle of the
// second desk's first order.
TEST_F(TicketPlaythrough, TheScreensComeInOrder) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt}, {"Home", 1.2}, {"ActivityPicker", 1.0},
                                      {"LoadingScreen", 0.8},  {"TicketDesk", 0.8}, {"TicketDesk", 1.0},
                                      {"Home", 1.0}};
    for (const DeskRun& r : runs()) {
        SCOPED_TRACE("seed " + r.seed);
        expectScenes(r.play, expected);
    }
}

// Each customer is served once, in turn: the right item sparkles, the printer starts 1.0 s
// later, and the customer's own thanks follows once the ticket is handed over.
TEST_F(TicketPlaythrough, FourCustomersAreServedInTurnWhateverTheyWant) {
    const char* const thanks[] = {"m_thanks.mp3", "m_thank_u.mp3", "m_thank.mp3", "m_thanx.mp3"};
    for (const DeskRun& r : runs()) {
        SCOPED_TRACE("seed " + r.seed);
        const auto right = r.sounds("m_sparking.mp3");
        const auto printing = r.sounds("m_printer.mp3");
        ASSERT_EQ(right.size(), 4u);
        ASSERT_EQ(printing.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE("customer " + std::to_string(k + 1));
            EXPECT_NEAR(printing[k].t - right[k].t, 1.0, kTraceTol);
            const auto said = r.sounds(thanks[k]);
            ASSERT_EQ(said.size(), 1u);
            // The ticket is out 1.0 s after the printer starts and free 0.5 s later.
            EXPECT_GT(said[0].t, printing[k].t + 1.5);
            if (k + 1 < 4) {
                EXPECT_LT(said[0].t, right[k + 1].t);
            }
        }
        for (int item : r.wantedItems()) {
            EXPECT_GE(item, 1);
            EXPECT_LE(item, 4);
        }
    }
    // The seeds make different customers want different things, so the two runs take
    // different paths through the menu.
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_NE(runs()[0].wantedItems(), runs()[1].wantedItems());
}

// The desk's interstitial is shown at the finish tap; its panel buttons show none.
TEST_F(TicketPlaythrough, TheShellIsToldInOrder) {
    for (const DeskRun& r : runs()) {
        SCOPED_TRACE("seed " + r.seed);
        const std::vector<std::string> expected = {"cacheSlot1", "cacheSlot1", "showSlot1", "cacheSlot1",
                                                   "showSlot1",  "cacheSlot1", "showSlot1"};
        EXPECT_EQ(commandWords(r.play.events), expected);

        // The finish tap: a click, the interstitial and the panel's sequence in the same frame.
        const auto commands = r.ofType("command");
        const auto done = r.sounds("m_scene_done.mp3");
        ASSERT_EQ(commands.size(), expected.size());
        ASSERT_EQ(done.size(), 1u);
        EXPECT_NEAR(done[0].t, commands[4].t, kFrame + kTraceTol);
        EXPECT_GT(commands[4].t, r.sounds("m_thanx.mp3").at(0).t + 2.5 - kTraceTol);
    }
}

}  // namespace
