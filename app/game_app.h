#pragma once

#include "engine/app/application.h"

// The game's application object: fixes the design area and runs the splash on the director
// the platform launches it with. Going to the background only freezes that director's loop.
class GameApp : public eng::Application {
public:
    GameApp();
    ~GameApp() override;

    bool launchFinished(eng::Director& director) override;
    void enteredBackground(eng::Director& director) override;
    void willEnterForeground(eng::Director& director) override;

private:
    // The start hook's line waits for the first log the app is handed.
    bool startLogged_ = false;
};
