#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

// A button made of two pictures: normal, and pressed while a finger holds it.
class ImageButton : public Node {
public:
    using Handler = std::function<void(Node* sender)>;

    // `pressed` may be empty: the normal picture serves both states. Its pictures are `director`'s.
    static std::unique_ptr<ImageButton> create(Director& director, std::string_view normal, std::string_view pressed,
                                               Handler onPress);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool held() const { return held_; }
    void setHeld(bool held);
    // Runs the handler with this button as the sender.
    void activate();

    void describe(NodeDump& out) const override;

private:
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Handler onPress_;
    bool enabled_ = true;
    bool held_ = false;
};

// Holds image buttons and routes touches to them. A button takes a touch only while it is
// enabled and it, the menu and every ancestor are visible; it fires when the finger is
// lifted over it. A cancelled touch lets the button go without firing.
class Menu : public Node {
public:
    static std::unique_ptr<Menu> create();
    ImageButton* add(std::unique_ptr<ImageButton> button, int z = 0) { return addChild(std::move(button), z); }

private:
    Menu();
    ImageButton* buttonAt(Vec2 designPoint) const;
    NodeRef held_;
};

}  // namespace eng
