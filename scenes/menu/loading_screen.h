#pragma once

#include <memory>

#include "engine/scene/node_handles.h"
#include "engine/scene/scene.h"

namespace eng {
class Sprite;
}

// The loading screen between the picker and the activity: a bar slides behind the frame, an
// advertisement is asked for near the end, and the activity stored under "character" opens.
class LoadingScreen : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    LoadingScreen();
    ~LoadingScreen() override;
    bool init() override;

private:
    // From where the bar stands: on to nearly full, the pause, the advertisement, full, and
    // the activity.
    void runBar(int pauseSeconds);
    // Where the activity's files are still on their way: the bar climbs with them, then runs on.
    void waitForActivity(int chosen, int pauseSeconds);
    // Opens the activity stored under "character".
    void openChosenActivity();

    eng::Sprite* loadingBar;
    eng::Sprite* background;
    // The bar's timer while the activity's files are on their way; stale otherwise.
    eng::TimerHandle waitTimer;
};
