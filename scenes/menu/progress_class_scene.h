#pragma once

#include <memory>

#include "engine/scene/scene.h"

class ProgressClassScene : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene();
    bool init() override;
};
