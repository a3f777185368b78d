#pragma once

#include <memory>
#include <new>
#include <string>

#include "engine/scene/scene.h"

// Every screen is made the same way: an empty scene, the layer allocated without throwing,
// its build step run; a layer whose build fails is destroyed and the scene stays empty.
template <typename LayerT>
std::unique_ptr<eng::Scene> makeScene(std::string name) {
    auto scene = std::make_unique<eng::Scene>(std::move(name));
    std::unique_ptr<LayerT> layer(new (std::nothrow) LayerT());
    if (layer && layer->init()) scene->addChild(std::move(layer));
    return scene;
}
