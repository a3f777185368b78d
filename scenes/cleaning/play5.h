#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

// The cleaning and seat-repair activity: tidy the hall, then mend a seat. For now its frame.
class Play5 : public ActivityFrame {
public:
    static std::unique_ptr<eng::Scene> createScene();

    Play5();
    ~Play5() override;

protected:
    bool buildContent() override;
};
