#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// A scene with one listener that claims every touch and logs what reaches it.
struct CancelScene {
    CancelScene() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        s->addTouchListener({.began = [this](const Touch&) { return log.push_back("began"), true; },
                             .moved = [this](const Touch&) { log.push_back("moved"); },
                             .ended = [this](const Touch&) { log.push_back("ended"); },
                             .cancelled =
                                 [this](const Touch& t) {
                                     log.push_back("cancelled");
                                     cancelledAt = t.location;
                                 }});
        h.director().runWithScene(std::move(s));
    }
    EngineHarness h;
    std::vector<std::string> log;
    Vec2 cancelledAt{};
};

TEST(TouchCancel, EndsTheTouchForItsClaimerWithCancelledInsteadOfEnded) {
    CancelScene c;
    c.h.down({10, 10});
    c.h.move({40, 50});
    c.h.cancel();
    // The finger is gone for the game: its later moves and lift reach nobody.
    c.h.move({60, 60});
    c.h.up({60, 60});
    EXPECT_EQ(c.log, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_EQ(c.cancelledAt, (Vec2{40, 50}));

    // The next touch starts afresh.
    c.h.tap({5, 5});
    EXPECT_EQ(c.log, (std::vector<std::string>{"began", "moved", "cancelled", "began", "ended"}));
}

TEST(TouchCancel, WithNoFingerDownDoesNothing) {
    CancelScene c;
    c.h.cancel();
    c.h.tap({5, 5});
    c.h.cancel();
    EXPECT_EQ(c.log, (std::vector<std::string>{"began", "ended"}));
}

}  // namespace
