/*
 * Draws one picture as a quad at the node's origin. setPicture resolves a name through the
 * director's pictures and takes the content size from the handle it gets; draw only reads that
 * handle.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine/scene/picture_handle.h"
#include "engine/scene/director.h"
#include "engine/scene/picture_cache.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::create(Director& director, std::string_view picture) {
    auto sprite = std::make_unique<Sprite>();
    // Has to come before setPicture, which looks the picture up through director() and would
    // otherwise leave the sprite empty.
    sprite->adoptDirector(director);
    sprite->setPicture(picture);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::create(Director& director, std::string_view picture, Vec2 position) {
    auto sprite = create(director, picture);
    sprite->setPosition(position);
    return sprite;
}

void Sprite::setPicture(std::string_view picture) {
    picture_ = std::string(picture);
    texture_.reset();
    if (Director* d = director(); d && !picture.empty()) texture_ = d->pictures().get(picture);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const DrawState& state) const {
    // A handle can know its size while its texture is still null; nothing is drawn until the
    // pixels are there.
    const Texture* pixels = texture_ ? texture_->texture() : nullptr;
    if (!pixels || state.opacity <= 0) return;
    renderer.drawTexture(*pixels, Rect{{0, 0}, texture_->size()}, state.toDesign,
                         QuadStyle{color(), state.opacity, false});
}

void Sprite::describe(NodeDump& out) const {
    out.kind = "sprite";
    out.picture = picture_;
}

}  // namespace eng
