/*
 * Makes the Play4 scene; its init does no more than Layer's.
 */
#include "scenes/choice/play4.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Play4::createScene() { return makeScene<Play4>("Play4"); }

bool Play4::init() { return Layer::init(); }
