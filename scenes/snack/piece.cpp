/*
 * Builds one snack picture from its definition and hands back a pointer to the node the layer
 * holds.
 */
#include "scenes/snack/piece.h"

#include "engine/scene/sprite.h"

namespace snack {

eng::Sprite* addPiece(eng::Node& layer, const PieceDef& def, bool hidden) {
    eng::Sprite* sprite = layer.addChild(eng::Sprite::create(*layer.director(), def.picture, def.place), def.z);
    sprite->setVisible(!hidden);
    return sprite;
}

}  // namespace snack
