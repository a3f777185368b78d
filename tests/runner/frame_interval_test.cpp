// The runner steps the game at the frame interval the game asks for: each frame of the session,
// and the frames a script's waits and drags take.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_renderer.h"
#include "runner/script.h"
#include "runner/script_player.h"
#include "host/session.h"

namespace {

struct IntervalCase {
    const char* name;
    double interval;
};

class FrameInterval : public ::testing::TestWithParam<IntervalCase> {
protected:
    FrameInterval()
        : renderer(eng::sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640})),
          session(Session::Setup{.assets = PELLAVO_ASSETS_DIR}) {
        Session::Backends b;
        b.renderer = renderer.get();
        b.drawEveryFrame = false;
        session.launch(std::move(b));
        // The game asked for its interval at launch; this one stands in for another choice.
        session.director().setFrameInterval(GetParam().interval);
    }

    // Plays `text` frame by frame, counting the frames and the finger's moves.
    void play(const std::string& text) {
        std::istringstream in(text);
        auto parsed = parseScript(in);
        ASSERT_TRUE(std::holds_alternative<Script>(parsed));
        ScriptPlayer player(session, [this] {
            session.frame();
            ++frames;
            return true;
        });
        player.play(std::get<Script>(parsed));
    }

    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    Session session;
    int frames = 0;
};

TEST_P(FrameInterval, EachFrameAndEveryScriptedSecondFollowIt) {
    const double interval = GetParam().interval;
    const double start = session.director().time();
    session.frame();
    EXPECT_DOUBLE_EQ(session.director().time() - start, interval);

    // Two seconds of waiting and half a second of dragging, in the game's own frames.
    play("wait 2\ndrag 100 100 300 100 0.5\n");
    EXPECT_EQ(frames, static_cast<int>(std::lround(2.5 / interval)));
    EXPECT_NEAR(session.director().time() - start, interval + 2.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Intervals, FrameInterval,
                         ::testing::Values(IntervalCase{"Sixty", 1.0 / 60}, IntervalCase{"Thirty", 1.0 / 30},
                                           IntervalCase{"HundredTwenty", 1.0 / 120}, IntervalCase{"Fifty", 1.0 / 50}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
