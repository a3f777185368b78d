#include "scenes/snack/selection2.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Selection2::createScene() { return makeScene<Selection2>("Selection2"); }

bool Selection2::init() { return Layer::init(); }
