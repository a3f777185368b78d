#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/java_shell_connection.h"
#include "tests/harness/engine_harness.h"

// Boots the game on the engine harness: the start hook and the launch-finished step bring up
// the splash, and every command word the game sends to the Java shell is kept in `commands`.
class GameHarness : public EngineHarness {
public:
    struct Options {
        // Run the start hook and the launch-finished step (the splash comes up).
        bool boot = true;
        // Draw every frame (screenshots); off by default, pictures are still decoded.
        bool drawing = false;
        std::filesystem::path assets = PELLAVO_ASSETS_DIR;
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness() override;

    // The app goes to the background and comes back, as the platform tells it.
    void background();
    void foreground();

    // Command words the game sent to the Java shell, in order.
    std::vector<std::string> commands;

private:
    // The bridge's entry points talk to this harness's recording Java calls and links, and
    // tell it their words.
    bridge::JavaShellConnection shell_{director().services(),
                                       [this](std::string_view word) { commands.emplace_back(word); }};
};
