#pragma once

#include <memory>

#include "engine/scene/scene.h"

// The home menu.
class Home : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
    bool init() override;
};
