/*
 * Turns touches into button presses. The menu's touch listener hit-tests its buttons and remembers
 * the one under the finger in held_, a NodeRef that reads null once that button is removed. The
 * began, moved, ended and cancelled handlers share that state and swap the button's two pictures
 * through setHeld.
 */
#include "engine/scene/menu.h"

namespace eng {

std::unique_ptr<ImageButton> ImageButton::create(Director& director, std::string_view normal,
                                                 std::string_view pressed, Handler onPress) {
    auto button = std::make_unique<ImageButton>();
    button->adoptDirector(director);
    button->normal_ = button->addChild(Sprite::create(director, normal));
    button->pressed_ = button->addChild(Sprite::create(director, pressed.empty() ? normal : pressed));
    const Size size = button->normal_->contentSize();
    button->setContentSize(size);
    for (Sprite* s : {button->normal_, button->pressed_}) {
        s->setAnchor({0, 0});
        s->setPosition({0, 0});
    }
    button->pressed_->setVisible(false);
    button->onPress_ = std::move(onPress);
    return button;
}

void ImageButton::setHeld(bool held) {
    held_ = held;
    normal_->setVisible(!held);
    pressed_->setVisible(held);
}

void ImageButton::activate() {
    if (onPress_) onPress_(this);
}

void ImageButton::describe(NodeDump& out) const {
    out.kind = "button";
    out.picture = normal_->picture();
}

std::unique_ptr<Menu> Menu::create() { return std::unique_ptr<Menu>(new Menu()); }

Menu::Menu() {
    setAnchor({0, 0});
    TouchListener l;
    l.began = [this](const Touch& t) {
        ImageButton* b = buttonAt(t.location);
        if (!b) return false;
        b->setHeld(true);
        held_ = b->ref();
        return true;
    };
    l.moved = [this](const Touch& t) {
        ImageButton* over = buttonAt(t.location);
        auto* held = static_cast<ImageButton*>(held_.get());
        // Sliding from button A to button B in one move lets A go here and picks B up just below;
        // sliding onto empty space only lets A go.
        if (held && held != over) {
            held->setHeld(false);
            held_ = {};
        }
        if (over && !held_.get()) {
            over->setHeld(true);
            held_ = over->ref();
        }
    };
    l.ended = [this](const Touch& t) {
        auto* held = static_cast<ImageButton*>(held_.get());
        // Cleared before activate runs the handler, which may remove the button; nothing of the
        // menu is used after that call.
        held_ = {};
        if (!held) return;
        held->setHeld(false);
        // The second hit test also keeps a button from firing if it was hidden or disabled during
        // the hold.
        if (buttonAt(t.location) == held) held->activate();
    };
    l.cancelled = [this](const Touch&) {
        if (auto* held = static_cast<ImageButton*>(held_.get())) held->setHeld(false);
        held_ = {};
    };
    addTouchListener(std::move(l));
}

ImageButton* Menu::buttonAt(Vec2 designPoint) const {
    if (!visibleInTree()) return nullptr;
    // A button's boundingBox is in its parent's coordinates, so the point is brought into the
    // menu's own space first.
    const Vec2 local = toLocal(designPoint);
    // Topmost first.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* b = dynamic_cast<ImageButton*>(it->get());
        if (b && b->visible() && b->enabled() && !b->released() && b->boundingBox().contains(local)) return b;
    }
    return nullptr;
}

}  // namespace eng
