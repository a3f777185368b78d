/*
 * Puts a layer with no children of its own into a scene; init passes on the base layer's result.
 */
#include "scenes/menu/progress_class_scene.h"

#include "scenes/scene_factory.h"

std::unique_ptr<eng::Scene> ProgressClassScene::createScene() { return makeScene<ProgressClassScene>("ProgressClassScene"); }

bool ProgressClassScene::init() { return Layer::init(); }
