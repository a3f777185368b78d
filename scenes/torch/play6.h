#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

// The torch repair activity: fix the torch, then light the four characters. For now its frame.
class Play6 : public ActivityFrame {
public:
    static std::unique_ptr<eng::Scene> createScene();

    Play6();
    ~Play6() override;

protected:
    bool buildContent() override;
};
