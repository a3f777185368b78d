/*
 * Feeds touches and keys through the harness or straight into the director, and checks which nodes
 * hear them and in what order. The handlers append to one shared log, so a whole dispatch can be
 * compared as a list of words. Probes stand in for plain listeners, while the menu tests put a
 * real button under a holder node. A touch is offered from the top of the drawing order down until
 * a listener's began returns true, and that listener alone gets the rest. The last test checks
 * coordinate mapping only and needs no scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// A node that logs what reaches it and claims touches inside its own box.
struct Probe {
    std::string name;
    // Borrowed from the fixture; copies of a probe share the one log.
    std::vector<std::string>* log;
    Rect area;
    // Each handler captures the probe by value, because the tests call this on a temporary that is
    // gone once the listener has been added. The "asked" entry is written before the area check,
    // so the log also shows who was offered a touch and declined it.
    TouchListener listener() const {
        return {.began =
                    [*this](const Touch& t) {
                        log->push_back(name + " asked");
                        if (!area.contains(t.location)) return false;
                        log->push_back(name + " began");
                        return true;
                    },
                .moved = [*this](const Touch&) { log->push_back(name + " moved"); },
                .ended = [*this](const Touch&) { log->push_back(name + " ended"); }};
    }
};

class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() : h(EngineHarness::Options{}) {
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        h.director().runWithScene(std::move(s));
    }
    EngineHarness h;
    Scene* scene;
    std::vector<std::string> log;
};

TEST_F(DispatchTest, TheTopmostClaimerSwallowsTheTouch) {
    Node* below = scene->addChild(std::make_unique<Node>(), 1);
    Node* above = scene->addChild(std::make_unique<Node>(), 2);
    Node* child = below->addChild(std::make_unique<Node>(), 0);  // drawn above its parent
    below->addTouchListener(Probe{"below", &log, {{0, 0}, {1096, 640}}}.listener());
    child->addTouchListener(Probe{"child", &log, {{0, 0}, {100, 100}}}.listener());
    // Claims x from 500 to 600 only, so it is asked first about both taps below and declines both.
    above->addTouchListener(Probe{"above", &log, {{500, 0}, {100, 100}}}.listener());

    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"above asked", "child asked", "child began", "child ended"}));
    log.clear();
    // Outside the child's 100 by 100 box, so the offer falls through to its parent.
    h.tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"above asked", "child asked", "below asked", "below began",
                                             "below ended"}));
}

TEST_F(DispatchTest, MovesAndTheEndGoToTheClaimerOnlyAndASecondFingerIsIgnored) {
    Node* n = scene->addChild(std::make_unique<Node>());
    n->addTouchListener(Probe{"n", &log, {{0, 0}, {1096, 640}}}.listener());
    Director& d = h.director();
    d.touchDown(1, {10, 10});
    d.touchDown(2, {20, 20});  // a second finger while one is down
    // Finger 2 never became the tracked touch, so neither its move nor its lift may reach n or end
    // finger 1's touch. The log therefore holds a single "n moved", from finger 1.
    d.touchMove(2, {30, 30});
    d.touchMove(1, {40, 40});
    d.touchUp(2, {30, 30});
    d.touchUp(1, {40, 40});
    EXPECT_EQ(log, (std::vector<std::string>{"n asked", "n began", "n moved", "n ended"}));
}

TEST_F(DispatchTest, ATouchNobodyClaimsGoesNowhere) {
    Node* n = scene->addChild(std::make_unique<Node>());
    n->addTouchListener(Probe{"n", &log, {{0, 0}, {10, 10}}}.listener());
    h.down({500, 500});
    // This point is inside the 10 by 10 box, but claiming is decided at the press alone: a later
    // move does not ask again.
    h.move({5, 5});
    h.up({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"n asked"}));
}

class MenuTest : public DispatchTest {
protected:
    MenuTest() {
        holder = scene->addChild(std::make_unique<Node>());
        menu = holder->addChild(Menu::create(), 1);
        // The handler reads the button member when it fires, not when it is created, so it is fine
        // that the member is assigned only after create returns.
        button = menu->add(ImageButton::create(h.director(), "h_play.png", "h_play_p.png", [this](Node* sender) {
            log.push_back(sender == button ? "pressed" : "wrong sender");
        }));
        // The middle of the 1096 by 640 design area, where the tests below tap.
        button->setPosition({548, 320});
    }
    Node* holder;
    Menu* menu;
    ImageButton* button;
};

TEST_F(MenuTest, AButtonFiresOnReleaseOverItAndShowsItsPressedPicture) {
    // Fatal, because the presses below mean nothing on a button with no width.
    ASSERT_GT(button->contentSize().width, 0) << "the asset pack has h_play.png";
    h.down({548, 320});
    EXPECT_TRUE(button->held());
    h.up({548, 320});
    EXPECT_FALSE(button->held());
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));

    log.clear();
    h.down({548, 320});
    h.move({5, 5});  // slides off before lifting
    h.up({5, 5});
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, AButtonIgnoresTouchesWhileItOrAnyAncestorIsHidden) {
    // One node from each level of holder > menu > button. Each is hidden alone and shown again
    // before the next, so a failure points at the level named in the trace.
    const std::vector<std::pair<const char*, Node*>> hidden = {
        {"button", button}, {"menu", menu}, {"ancestor", holder}};
    for (const auto& [what, node] : hidden) {
        SCOPED_TRACE(what);
        node->setVisible(false);
        h.tap({548, 320});
        EXPECT_TRUE(log.empty());
        node->setVisible(true);
    }
    button->setEnabled(false);
    h.tap({548, 320});
    EXPECT_TRUE(log.empty());
    button->setEnabled(true);
    // The log has not been cleared since the start, so the single "pressed" also shows that none
    // of the earlier taps was merely delayed.
    h.tap({548, 320});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));
}

TEST_F(MenuTest, AMenuDrawnAboveTheLayerGetsTheTouchFirst) {
    // The listener sits on the scene itself, beneath the button. "layer asked" is missing after
    // the first tap because the button claims the touch before the scene gets its turn.
    scene->addTouchListener(Probe{"layer", &log, {{0, 0}, {1096, 640}}}.listener());
    h.tap({548, 320});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));
    log.clear();
    h.tap({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"layer asked", "layer began", "layer ended"}));
}

TEST_F(DispatchTest, KeysReachEveryKeyListenerWithTheEngineCode) {
    std::vector<int> codes;
    scene->addKeyListener({.released = [&](int code) { codes.push_back(code); }});
    h.back();
    // An arbitrary code, expected to arrive unchanged next to the one that back() sends.
    h.director().keyReleased(42);
    EXPECT_EQ(codes, (std::vector<int>{kKeyBack, 42}));
}

// A listener removed while an event is being handed out is not asked later in that event,
// and a handle only ever removes the listener it was given for, on its own node.
TEST_F(DispatchTest, ARemovedListenerIsNotAskedAndAHandleRemovesOnlyItsOwn) {
    Node* above = scene->addChild(std::make_unique<Node>(), 2);
    Node* below = scene->addChild(std::make_unique<Node>(), 1);
    const ListenerHandle belowTouch = below->addTouchListener(Probe{"below", &log, {{0, 0}, {1096, 640}}}.listener());
    // Returns false so that the touch would go on to the node below, had its listener not just
    // been removed.
    const ListenerHandle aboveTouch = above->addTouchListener({.began = [&](const Touch&) {
        log.push_back("above asked");
        belowTouch.remove();
        return false;
    }});
    // Declared ahead of the handler that captures it by reference, and filled in once the listener
    // below is added. The node above is both higher and registered first, so it hears the key
    // first.
    ListenerHandle belowKey;
    above->addKeyListener({.released = [&](int) {
        log.push_back("above key");
        belowKey.remove();
    }});
    belowKey = below->addKeyListener({.released = [&](int) { log.push_back("below key"); }});

    h.tap({50, 50});
    h.back();
    EXPECT_EQ(log, (std::vector<std::string>{"above asked", "above key"}));
    EXPECT_FALSE(belowTouch.listening());
    EXPECT_FALSE(belowKey.listening());

    // Another node's handle, and a stale one, remove nothing.
    Node* other = scene->addChild(std::make_unique<Node>(), 0);
    const ListenerHandle otherTouch = other->addTouchListener(Probe{"other", &log, {{0, 0}, {1096, 640}}}.listener());
    other->removeListener(aboveTouch);
    above->removeListener(otherTouch);
    below->removeListener(belowTouch);
    belowTouch.remove();
    EXPECT_TRUE(aboveTouch.listening());
    EXPECT_TRUE(otherTouch.listening());
    log.clear();
    // The handler above calls belowTouch.remove() again here, now on a stale handle, and the touch
    // still goes on to the node at order 0.
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"above asked", "other asked", "other began", "other ended"}));

    aboveTouch.remove();
    log.clear();
    h.tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"other asked", "other began", "other ended"}));
}

TEST(ExactFitTest, TheDesignAreaStretchesOverAnyScreen) {
    EngineHarness h(EngineHarness::Options{});
    Director& d = h.director();
    d.setDesignResolution({1096, 640}, Director::Fit::Exact);
    d.setFrameSize({2160, 1080});
    const struct {
        Vec2 window, design;
    } cases[] = {{{1080, 540}, {548, 320}}, {{0, 1080}, {0, 0}}, {{2160, 0}, {1096, 640}}, {{540, 810}, {274, 160}}};
    for (const auto& c : cases) {
        const Vec2 p = d.toDesign(c.window);
        EXPECT_NEAR(p.x, c.design.x, 1e-3);
        EXPECT_NEAR(p.y, c.design.y, 1e-3);
        const Vec2 back = d.toWindow(c.design);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
}

}  // namespace
