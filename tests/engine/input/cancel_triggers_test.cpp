/*
 * Checks how a touch that is cut short reaches its holder. The first test holds a finger on a
 * scene while the director is told to replace it or stop; the second cancels a press on a menu
 * button. Both go on sending the finger's events afterwards, to show that the holder no longer
 * acts on them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// A finger held on the running scene when the engine takes the screen from it: the holder
// hears `cancelled` (so a drag can let go of its piece and its lock), never `ended`.
TEST(CancelTriggers, TheEngineCancelsAHeldTouchWhenTheSceneLosesTheScreen) {
    struct Case {
        const char* name;
        // Takes the director as an argument because each case gets a harness of its own, made
        // after the table.
        std::function<void(Director&)> trigger;
    };
    const Case cases[] = {
        {"a fade starts", [](Director& d) { d.replaceScene(std::make_unique<Scene>("Next"), 1.0f); }},
        {"a scene is replaced at once", [](Director& d) { d.replaceScene(std::make_unique<Scene>("Next"), 0.0f); }},
        {"a scene is run in its place", [](Director& d) { d.runWithScene(std::make_unique<Scene>("Next")); }},
        {"the app goes to the background", [](Director& d) { d.stopAnimation(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineHarness h(EngineHarness::Options{});
        std::vector<std::string> heard;
        auto s = std::make_unique<Scene>("Held");
        // push_back returns nothing, so the comma operator notes the call first and then makes
        // true the result.
        s->addTouchListener({.began = [&](const Touch&) { return heard.push_back("began"), true; },
                             .moved = [&](const Touch&) { heard.push_back("moved"); },
                             .ended = [&](const Touch&) { heard.push_back("ended"); },
                             .cancelled = [&](const Touch&) { heard.push_back("cancelled"); }});
        h.director().runWithScene(std::move(s));
        h.down({10, 10});
        h.move({20, 20});
        c.trigger(h.director());
        // These come after the trigger: a second "moved", an "ended" or a repeated "cancelled"
        // would make the list differ.
        h.move({30, 30});
        h.up({30, 30});
        EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "cancelled"}));
    }
}

TEST(CancelTriggers, ACancelledTouchLetsAMenuButtonGoWithoutFiring) {
    EngineHarness h(EngineHarness::Options{});
    auto s = std::make_unique<Scene>("Menu");
    Menu* menu = s->addChild(Menu::create());
    int presses = 0;
    ImageButton* button = menu->add(ImageButton::create(h.director(), "h_play.png", "h_play_p.png", [&](Node*) { ++presses; }));
    button->setPosition({548, 320});
    // The scene's ownership moves to the director here; menu and button are plain pointers into
    // it.
    h.director().runWithScene(std::move(s));
    h.down({548, 320});
    ASSERT_TRUE(button->held());
    h.cancel();
    EXPECT_FALSE(button->held()) << "its normal picture is back";
    h.up({548, 320});
    EXPECT_EQ(presses, 0);
    // A full tap afterwards shows that the cancel left the button usable, and the count of 1 comes
    // from this tap alone.
    h.tap({548, 320});
    EXPECT_EQ(presses, 1);
}

}  // namespace
