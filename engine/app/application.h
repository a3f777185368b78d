#pragma once

namespace eng {

// The program's one application object: the platform glue calls it when launching has
// finished and when the app goes to the background and comes back.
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
    virtual bool launchFinished() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace eng
