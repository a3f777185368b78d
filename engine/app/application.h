#pragma once

namespace eng {

class Director;

// What the platform glue calls on the game, with the director it runs the game on: when
// launching has finished and when the app goes to the background and comes back. The
// application keeps no director of its own, and nothing registers it: whoever made it hands
// it on.
class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called once the view exists; returns whether the app could start.
    virtual bool launchFinished(Director& director) = 0;
    virtual void enteredBackground(Director& director) = 0;
    virtual void willEnterForeground(Director& director) = 0;
};

}  // namespace eng
