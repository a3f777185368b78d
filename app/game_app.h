#pragma once

#include "engine/app/application.h"

// The game's application object: fixes the design area and runs the splash once the view
// exists. Going to the background only freezes the frame loop.
class GameApp : public eng::Application {
public:
    GameApp();
    ~GameApp() override;

    bool launchFinished() override;
    void enteredBackground() override;
    void willEnterForeground() override;
};
