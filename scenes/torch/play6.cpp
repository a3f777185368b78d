#include "scenes/torch/play6.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> Play6::createScene() { return makeScene<Play6>("Play6"); }

bool Play6::init() { return Layer::init(); }
