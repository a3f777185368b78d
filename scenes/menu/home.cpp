#include "scenes/menu/home.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Home::createScene() { return makeScene<Home>("Home"); }

bool Home::init() { return Layer::init(); }
