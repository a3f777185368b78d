#include "scenes/cleaning/play5.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Play5::createScene() { return makeScene<Play5>("Play5"); }

bool Play5::init() { return Layer::init(); }
