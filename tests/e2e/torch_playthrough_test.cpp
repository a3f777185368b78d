// Runs the torch repair demo through the real pellavo program and reads its trace: launch to
// the close-up, the repair, the four light stages, the finish, the panel and home.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/playthrough.h"
#include "tests/e2e/trace_queries.h"

namespace {

class TorchPlaythrough : public ::testing::Test {
protected:
    static const Playthrough& play() {
        static const Playthrough once = playDemo("06_torch.txt");
        return once;
    }
    // Sounds played while the torch scene ran (from its start to the scene that replaced it).
    static std::vector<TraceEvent> torchSounds() { return ofType(whileScene(play().events, "TorchRepair"), "sound"); }
    static std::vector<TraceEvent> torchSounds(const std::string& file) { return sounds(torchSounds(), file); }
};

TEST_F(TorchPlaythrough, EndsNormallyWithEveryAssetFound) { expectEndsNormallyWithEveryAssetFound(play()); }

TEST_F(TorchPlaythrough, ThePickerLeadsToTheTorchAndThePanelHome) {
    const ExpectedScene expected[] = {{"Splash", std::nullopt}, {"Home", 1.2}, {"ActivityPicker", 1.0},
                                      {"LoadingScreen", 0.8},  {"TorchRepair", 0.8}, {"Home", 1.0}};
    expectScenes(play(), expected);
    const auto stored = ofType(play().events, "setting");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("key"), "character");
    EXPECT_EQ(stored[0].number("value"), 2);
}

// Every pick-up clicks: five mirrors (one let go beside its slot), the screw, the fuse, the
// cover, five torches (one let go beside its mark) each lit one shining later; then the finish
// button with its "m_done.mp3" and the panel's home button.
TEST_F(TorchPlaythrough, EveryPickUpAndEveryShineIsHeardInOrder) {
    std::vector<std::string> heard;
    for (const auto& e : torchSounds()) {
        const std::string file = e.text("file");
        if (file == "m_click.mp3" || file == "m_stop.mp3" || file == "m_done.mp3") heard.push_back(file);
    }
    std::vector<std::string> expected(9, "m_click.mp3");
    for (int stage = 0; stage < 4; ++stage) {
        expected.push_back("m_click.mp3");
        expected.push_back("m_stop.mp3");
    }
    for (const char* f : {"m_click.mp3", "m_done.mp3", "m_click.mp3"}) expected.push_back(f);
    EXPECT_EQ(heard, expected);
}

// The screw's clicks and sparkles keep the unscrewing's times; so do the cover's and each
// stage's. A burst of sparkles sounds one frame after the step that starts it.
TEST_F(TorchPlaythrough, TheTimedStepsKeepTheirTimes) {
    const auto clicks = torchSounds("m_click.mp3");
    const auto sparkles = torchSounds("m_sparking.mp3");
    const auto stops = torchSounds("m_stop.mp3");
    ASSERT_EQ(clicks.size(), 15u);
    ASSERT_EQ(stops.size(), 4u);
    auto sparklesAfter = [&](double t) {
        std::vector<double> out;
        for (const auto& s : sparkles)
            if (s.t > t) out.push_back(s.t);
        return out;
    };

    // The screw (click 6): its two nails come out 2.0 s apart, the fuse is taken after both.
    const double screw = clicks[5].t;
    const double fuse = clicks[6].t;
    const auto nails = sparklesAfter(screw);
    ASSERT_GE(nails.size(), 2u);
    EXPECT_NEAR(nails[1] - nails[0], 2.0, kTraceTol);
    EXPECT_GT(fuse, nails[1]);

    // The cover (click 8) closes in 1.0 s with a burst.
    const double cover = clicks[7].t;
    const auto closed = sparklesAfter(cover);
    ASSERT_FALSE(closed.empty());
    EXPECT_NEAR(closed[0] - cover, 1.0 + kFrame, kTraceTol);

    // Each stage: the hall darkens again with a burst 3.8 s after the beam came on.
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.line);
        const auto after = sparklesAfter(stop.t);
        ASSERT_FALSE(after.empty());
        EXPECT_NEAR(after[0] - stop.t, 3.8 + kFrame, kTraceTol);
    }

    // The finish: "showSlot3" and the panel's sequence half a second after the tap.
    const auto done = torchSounds("m_done.mp3");
    const auto panel = torchSounds("m_scene_done.mp3");
    const auto late = where(play().events, "command", "word", "showSlot3");
    ASSERT_EQ(done.size(), 1u);
    ASSERT_EQ(panel.size(), 1u);
    ASSERT_FALSE(late.empty());
    EXPECT_NEAR(late[0].t - done[0].t, 0.5, kTraceTol);
    EXPECT_NEAR(panel[0].t - done[0].t, 0.5 + kFrame, kTraceTol);
}

}  // namespace
