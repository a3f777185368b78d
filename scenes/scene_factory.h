#pragma once

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "engine/scene/scene.h"

// Every screen is made the same way: an empty scene for `director`, the layer allocated
// without throwing (from `args`) and put in the scene, its build step run there (so it reaches
// the director as it builds); a layer whose build fails is let go and the scene stays empty.
template <typename LayerT, typename... Args>
std::unique_ptr<eng::Scene> makeScene(eng::Director& director, std::string name, Args&&... args) {
    auto scene = std::make_unique<eng::Scene>(director, std::move(name));
    std::unique_ptr<LayerT> made(new (std::nothrow) LayerT(std::forward<Args>(args)...));
    if (!made) return scene;
    LayerT* layer = scene->addChild(std::move(made));
    if (!layer->init()) layer->removeFromParent();
    return scene;
}
