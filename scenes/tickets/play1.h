#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

// The ticket printing activity: serve four customers at the desk. For now its frame.
class Play1 : public ActivityFrame {
public:
    static std::unique_ptr<eng::Scene> createScene();

    Play1();
    ~Play1() override;

protected:
    bool buildContent() override;
};
