/*
 * Finds the director through the node at each call, so callers need not carry one.
 */
#include "effects/sound_on_node.h"

#include "engine/core/service_calls.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

void playSoundOn(const eng::Node& node, std::string_view file) {
    if (eng::Director* director = node.director()) eng::playEffect(*director, file);
}
