/*
 * Creates snack pictures as children of a layer, which holds them while callers keep a bare
 * pointer, and later moves and scales a piece at once so it collapses into its closing background.
 */
#include "scenes/snack/piece.h"

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

namespace snack {

eng::Sprite* addPiece(eng::Node& layer, const PieceDef& def, bool hidden) {
    eng::Sprite* sprite = layer.addChild(eng::Sprite::create(*layer.director(), def.picture, def.place), def.z);
    sprite->setVisible(!hidden);
    return sprite;
}

void shrinkWith(eng::Node& piece, const eng::Node& background, double seconds) {
    if (!background.boundingBox().contains(piece.position())) return;
    piece.run(eng::act::moveTo(seconds, background.position()));
    piece.run(eng::act::scaleTo(seconds, 0.0f));
}

}  // namespace snack
