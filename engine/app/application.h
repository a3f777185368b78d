#pragma once

namespace eng {

class Director;

// The program's one application object: the platform glue calls it, with the director it
// runs the game on, when launching has finished and when the app goes to the background and
// comes back. The application keeps no director of its own.
class Application {
public:
    // Registers this object as the application.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null.
    static Application* instance();

    // Called once the view exists; returns whether the app could start.
    virtual bool launchFinished(Director& director) = 0;
    virtual void enteredBackground(Director& director) = 0;
    virtual void willEnterForeground(Director& director) = 0;
};

}  // namespace eng
