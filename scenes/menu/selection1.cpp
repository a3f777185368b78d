/*
 * The layer adds nothing to its base, whose init result decides whether it stays.
 */
#include "scenes/menu/selection1.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Selection1::createScene() { return makeScene<Selection1>("Selection1"); }

bool Selection1::init() { return Layer::init(); }
