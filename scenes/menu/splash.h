#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The first screen: the splash picture for a second, then a fade to the home menu.
class Splash : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    Splash();
    ~Splash() override;
    bool init() override;

private:
    eng::Sprite* splash;
};
