#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// Handlers that change the tree under the event that called them, outside any frame: each
// must find its own node still whole (released, not yet destroyed) and the dispatch must go
// on safely. Run under ASan, a handler that outlived its node or listener is a failure here.

enum class Event { Began, Moved, Ended, Cancelled, MenuButton, Key };
enum class Deed { RemoveOwnNode, RemoveParent, RemoveMenu, AddListener, RemoveOwnListener };

struct Case {
    const char* name;
    Event event;
    Deed deed;
    // What reaches the listener: the events of one touch (or the key), in order.
    std::vector<std::string> heard;
};

// scene > parent > holder (the touch and key listener) and parent > menu > button.
class HandlerLifetimeTest : public ::testing::TestWithParam<Case> {
protected:
    HandlerLifetimeTest() : h(EngineHarness::Options{}) {
        auto s = std::make_unique<Scene>("Test");
        scene = s.get();
        h.director().runWithScene(std::move(s));
        parent = scene->addChild(std::make_unique<Node>());
        holder = parent->addChild(std::make_unique<Node>());
        menu = parent->addChild(Menu::create(), 1);
        button = menu->add(ImageButton::create(h.director(), "h_play.png", "", [this](Node* sender) { act(Event::MenuButton, sender); }));
        button->setPosition({548, 320});
    }

    // Does the case's deed from inside the handler of `event`, then looks at what it did
    // through the handler's own captures and node, as a real handler would.
    void act(Event event, Node* self) {
        heard.push_back(name(event));
        const Case& c = GetParam();
        if (event != c.event) return;
        switch (c.deed) {
            case Deed::RemoveOwnNode: self->removeFromParent(); break;
            case Deed::RemoveParent: self->parent()->removeFromParent(); break;
            case Deed::RemoveMenu: menu->removeFromParent(); break;
            case Deed::AddListener:
                // Small captures: a listener stored in place would move with a growing list.
                self->addTouchListener({.began = [this, self](const Touch&) { return self == holder; }});
                self->addKeyListener({.released = [this, self](int) { heard.push_back(self == holder ? "new key" : "?"); }});
                break;
            case Deed::RemoveOwnListener: {
                const ListenerHandle& own = event == Event::Key ? keyListener : touchListener;
                own.remove();
                EXPECT_FALSE(own.listening());
                break;
            }
        }
        if (c.deed != Deed::AddListener && c.deed != Deed::RemoveOwnListener) {
            EXPECT_TRUE(self->released()) << "the node is gone only at the event's end";
        }
        heard.push_back("after");
    }

    static std::string name(Event e) {
        switch (e) {
            case Event::Began: return "began";
            case Event::Moved: return "moved";
            case Event::Ended: return "ended";
            case Event::Cancelled: return "cancelled";
            case Event::MenuButton: return "pressed";
            case Event::Key: return "key";
        }
        return "?";
    }

    void listen() {
        // Two pointers each: small enough for std::function to keep in place. Each handler
        // reads its own captures again after its deed, as most handlers do.
        Node* self = holder;
        touchListener = holder->addTouchListener({.began = [this, self](const Touch&) { return act(Event::Began, self), seen(self); },
                                  .moved = [this, self](const Touch&) { act(Event::Moved, self), seen(self); },
                                  .ended = [this, self](const Touch&) { act(Event::Ended, self), seen(self); },
                                  .cancelled = [this, self](const Touch&) { act(Event::Cancelled, self), seen(self); }});
        keyListener = holder->addKeyListener({.released = [this, self](int) { act(Event::Key, self), seen(self); }});
    }
    bool seen(Node* self) { return self == holder; }

    EngineHarness h;
    Scene* scene;
    Node* parent;
    Node* holder;
    Menu* menu;
    ImageButton* button;
    std::vector<std::string> heard;
    ListenerHandle touchListener;
    ListenerHandle keyListener;
};

TEST_P(HandlerLifetimeTest, TheHandlerOutlivesItsDeedAndTheEventGoesOnSafely) {
    const Case& c = GetParam();
    if (c.event == Event::MenuButton) {
        h.tap({548, 320});
    } else {
        listen();
        if (c.event == Event::Key) {
            h.back();
            h.back();
        } else {
            h.down({10, 10});
            h.move({20, 20});
            if (c.event == Event::Cancelled) h.cancel();
            else h.up({20, 20});
        }
    }
    EXPECT_EQ(heard, c.heard);
    // The next frame and the next touch find a consistent tree.
    h.frames(1);
    h.tap({548, 320});
    h.tap({10, 10});
    h.back();
    if (c.deed == Deed::RemoveOwnListener) {
        // The button and the holder's listener of the other kind still hear; the removed one
        // hears nothing more.
        std::vector<std::string> expected = c.heard;
        expected.push_back("pressed");
        if (c.event == Event::Key) expected.insert(expected.end(), {"began", "ended"});
        else expected.push_back("key");
        EXPECT_EQ(heard, expected);
        EXPECT_TRUE((c.event == Event::Key ? touchListener : keyListener).listening());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deeds, HandlerLifetimeTest,
    ::testing::Values(
        Case{"BeganRemovesItsNode", Event::Began, Deed::RemoveOwnNode, {"began", "after"}},
        Case{"BeganRemovesItsParent", Event::Began, Deed::RemoveParent, {"began", "after"}},
        Case{"BeganAddsAListener", Event::Began, Deed::AddListener, {"began", "after", "moved", "ended"}},
        Case{"MovedRemovesItsNode", Event::Moved, Deed::RemoveOwnNode, {"began", "moved", "after"}},
        Case{"MovedRemovesItsParent", Event::Moved, Deed::RemoveParent, {"began", "moved", "after"}},
        Case{"MovedAddsAListener", Event::Moved, Deed::AddListener, {"began", "moved", "after", "ended"}},
        Case{"EndedRemovesItsNode", Event::Ended, Deed::RemoveOwnNode, {"began", "moved", "ended", "after"}},
        Case{"EndedRemovesItsParent", Event::Ended, Deed::RemoveParent, {"began", "moved", "ended", "after"}},
        Case{"EndedAddsAListener", Event::Ended, Deed::AddListener, {"began", "moved", "ended", "after"}},
        Case{"CancelledRemovesItsNode", Event::Cancelled, Deed::RemoveOwnNode, {"began", "moved", "cancelled", "after"}},
        Case{"MenuButtonRemovesItself", Event::MenuButton, Deed::RemoveOwnNode, {"pressed", "after"}},
        Case{"MenuButtonRemovesItsMenu", Event::MenuButton, Deed::RemoveMenu, {"pressed", "after"}},
        Case{"KeyRemovesItsNode", Event::Key, Deed::RemoveOwnNode, {"key", "after"}},
        Case{"KeyRemovesItsParent", Event::Key, Deed::RemoveParent, {"key", "after"}},
        Case{"KeyAddsAListener", Event::Key, Deed::AddListener, {"key", "after", "key", "after", "new key"}},
        Case{"BeganRemovesItsListener", Event::Began, Deed::RemoveOwnListener, {"began", "after"}},
        Case{"MovedRemovesItsListener", Event::Moved, Deed::RemoveOwnListener, {"began", "moved", "after"}},
        Case{"EndedRemovesItsListener", Event::Ended, Deed::RemoveOwnListener, {"began", "moved", "ended", "after"}},
        Case{"CancelledRemovesItsListener", Event::Cancelled, Deed::RemoveOwnListener,
             {"began", "moved", "cancelled", "after"}},
        Case{"KeyRemovesItsListener", Event::Key, Deed::RemoveOwnListener, {"key", "after"}}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

}  // namespace
