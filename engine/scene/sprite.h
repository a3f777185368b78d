#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace eng {

class PictureHandle;

// A picture. Its content size is the picture's size, one pixel one design point; a missing
// picture gives an empty sprite (size 0) and one log line.
class Sprite : public Node {
public:
    // A sprite drawing from `director`'s pictures; `picture` may be empty: a sprite with no
    // picture, used to hold other nodes.
    static std::unique_ptr<Sprite> create(Director& director, std::string_view picture = {});
    // A sprite whose anchor sits at `position`.
    static std::unique_ptr<Sprite> create(Director& director, std::string_view picture, Vec2 position);

    // Swaps the picture and keeps every other setting; the content size follows the picture.
    // Outside any director the sprite shows nothing.
    void setPicture(std::string_view picture);
    const std::string& picture() const { return picture_; }

    void draw(Renderer& renderer, const DrawState& state) const override;
    void describe(NodeDump& out) const override;

private:
    std::string picture_;
    std::shared_ptr<const PictureHandle> texture_;
};

}  // namespace eng
