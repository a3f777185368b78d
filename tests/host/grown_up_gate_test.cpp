/*
 * Plays GrownUpGate and GatedLinkOpener together against recorders for opened links and log lines.
 * open() turns a link into a web address and raises the gate with a multiplication question;
 * tapping the product passes the address to the system opener, while a wrong choice, the cross or
 * cancel() drops it. A refused link raises no gate, and an opener given a null gate opens links at
 * once.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/link_opener.h"
#include "engine/platform/log.h"
#include "host/gated_link_opener.h"
#include "host/grown_up_gate.h"

namespace {

eng::Vec2 centreOf(const eng::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

// Finds the button showing the product by working it out from the question; -1 means that none of
// the four does.
int rightChoice(const GrownUpGate& gate) {
    const auto& q = gate.question();
    for (int i = 0; i < 4; ++i)
        if (q.choices[static_cast<std::size_t>(i)] == q.a * q.b) return i;
    return -1;
}

// links is built from system, gate and log, so it must stay declared after them.
struct Desk {
    eng::RecordingLinkOpener system;
    eng::RecordingLog log;
    GrownUpGate gate{7, "no-font.ttf"};
    GatedLinkOpener links{system, &gate, log};
    int shown = 0;
    Desk() {
        links.onGateShown = [this] { ++shown; };
    }
};

TEST(GrownUpGate, TheRightAnswerOpensTheLinkOnceAndAnythingElseOpensNothing) {
    Desk d;
    // True means only that the link was accepted: it waits behind the gate, and nothing has been
    // opened yet.
    ASSERT_TRUE(d.links.open("market://details?id=com.quorrin.pellavo"));
    ASSERT_TRUE(d.gate.up());
    EXPECT_EQ(d.shown, 1);
    EXPECT_TRUE(d.system.opened.empty());

    // A tap beside the buttons does nothing; the gate stays.
    EXPECT_EQ(d.gate.tap({548, 600}), GrownUpGate::Outcome::Nothing);
    EXPECT_TRUE(d.gate.up());

    const int right = rightChoice(d.gate);
    // The index picks the box to tap, so a missing right answer has to stop the test here.
    ASSERT_GE(right, 0);
    EXPECT_EQ(d.gate.tap(centreOf(GrownUpGate::choiceBox(right))), GrownUpGate::Outcome::Passed);
    EXPECT_FALSE(d.gate.up());
    EXPECT_EQ(d.system.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quorrin.pellavo"});
    // Once through, a tap there again is just a tap on the game.
    EXPECT_EQ(d.gate.tap(centreOf(GrownUpGate::choiceBox(right))), GrownUpGate::Outcome::Nothing);
    EXPECT_EQ(d.system.opened.size(), 1u);
}

TEST(GrownUpGate, AWrongAnswerTheCrossAndTheBackKeyAllReturnWithoutALink) {
    Desk d;
    d.links.open("https://play.google.com/store/apps/developer?id=tovalm");
    // The next button along, wrapping round: if the right one is 3, this taps 0.
    const int wrong = (rightChoice(d.gate) + 1) % 4;
    EXPECT_EQ(d.gate.tap(centreOf(GrownUpGate::choiceBox(wrong))), GrownUpGate::Outcome::Wrong);
    EXPECT_FALSE(d.gate.up());

    d.links.open("https://play.google.com/store/apps/developer?id=tovalm");
    EXPECT_EQ(d.gate.tap(centreOf(GrownUpGate::cancelBox())), GrownUpGate::Outcome::Cancelled);

    d.links.open("https://play.google.com/store/apps/developer?id=tovalm");
    EXPECT_EQ(d.gate.cancel(), GrownUpGate::Outcome::Cancelled);
    EXPECT_TRUE(d.system.opened.empty());
    // Every way out closes the gate, so each of the three open() calls had to show it again.
    EXPECT_EQ(d.shown, 3);
}

TEST(GrownUpGate, AsksAFreshQuestionEachTimeWithOneRightAnswerAmongFourNumbers) {
    Desk d;
    std::set<std::pair<int, int>> asked;
    // No real question matches this start value, since the products must be at least 36, so the
    // first round's comparison holds.
    std::pair<int, int> last{0, 0};
    for (int round = 0; round < 40; ++round) {
        d.links.open("https://example.org/");
        const auto& q = d.gate.question();
        const std::pair<int, int> now{q.a, q.b};
        EXPECT_NE(now, last);
        last = now;
        asked.insert(now);
        EXPECT_GE(q.a * q.b, 36);  // beyond a small child's counting
        // A set drops duplicates, so a size of four means four different numbers.
        std::set<int> numbers(q.choices.begin(), q.choices.end());
        EXPECT_EQ(numbers.size(), 4u);
        int right = 0;
        for (int n : q.choices) right += n == q.a * q.b;
        EXPECT_EQ(right, 1);
        // Closes the gate so that the next round's link raises it with a new question.
        d.gate.cancel();
    }
    // Only back-to-back repeats are ruled out above; this asks for at least six different
    // questions in the 40 rounds.
    EXPECT_GT(asked.size(), 5u);
}

TEST(GrownUpGate, ALinkThatIsNotAWebAddressIsRefusedWithALogLineAndNoGate) {
    Desk d;
    EXPECT_FALSE(d.links.open("javascript:alert(1)"));
    EXPECT_FALSE(d.gate.up());
    EXPECT_EQ(d.shown, 0);
    // The entry is read by index next, so a wrong count ends the test first.
    ASSERT_EQ(d.log.entries.size(), 1u);
    EXPECT_NE(d.log.entries[0].text.find("javascript"), std::string::npos);
}

TEST(GrownUpGate, WithoutAGateALinkOpensAtOnce) {
    eng::RecordingLinkOpener system;
    eng::RecordingLog log;
    GatedLinkOpener links{system, nullptr, log};
    EXPECT_TRUE(links.open("market://details?id=com.quorrin.pellavo"));
    EXPECT_EQ(system.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quorrin.pellavo"});
}

}  // namespace
