#pragma once

#include <memory>

#include "engine/app/application.h"

namespace eng {
class Scene;
}

// The game's application object: fixes the design area and runs its first screen on the
// director the platform launches it with. Going to the background only freezes that
// director's loop.
class GameApp : public eng::Application {
public:
    using FirstScene = std::unique_ptr<eng::Scene> (*)(eng::Director& director);
    // `first` makes the screen every launch opens on.
    explicit GameApp(FirstScene first);
    ~GameApp() override;

    bool launchFinished(eng::Director& director) override;
    void enteredBackground(eng::Director& director) override;
    void willEnterForeground(eng::Director& director) override;

private:
    FirstScene first_;
    // The start hook's line waits for the first log the app is handed.
    bool startLogged_ = false;
};
