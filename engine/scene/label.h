#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class Texture;

// One line of text in a TrueType font. The colour is the node's colour; a missing font
// shows nothing (size 0) and logs once.
class Label : public Node {
public:
    // A label drawn with `director`'s renderer and fonts.
    static std::unique_ptr<Label> create(Director& director, std::string_view text, std::string_view fontFile,
                                         int pointSize);

    void setText(std::string_view text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    int pointSize() const { return pointSize_; }

    void draw(Renderer& renderer, const DrawState& state) const override;
    void describe(NodeDump& out) const override;

private:
    void render();

    std::string text_;
    std::string font_;
    int pointSize_ = 12;
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng
