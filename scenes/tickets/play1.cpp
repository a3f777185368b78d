#include "scenes/tickets/play1.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Play1::createScene() { return makeScene<Play1>("Play1"); }

bool Play1::init() { return Layer::init(); }
