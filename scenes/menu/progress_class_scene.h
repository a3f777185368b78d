#pragma once

#include <memory>

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

// The loading screen between the picker and the activity: a bar slides behind the frame, an
// advertisement is asked for near the end, and the activity stored under "character" opens.
class ProgressClassScene : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    ProgressClassScene();
    ~ProgressClassScene() override;
    bool init() override;

private:
    // Opens the activity stored under "character".
    void openChosenActivity();

    eng::Sprite* loadingBar;
    eng::Sprite* background;
};
