/*
 * Boots the game through its start hook on the engine harness's director and passes background and
 * foreground changes to the current app.
 */
#include "tests/harness/game_harness.h"

#include "app/game_app.h"
#include "app/start_hook.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options)
    : EngineHarness(EngineHarness::Options{.drawing = options.drawing, .assets = options.assets}) {
    // shell_ is built before this body runs, so command words sent during boot are kept too.
    if (options.boot) {
        pellavo_android_app_init(nullptr);
        if (GameApp* app = currentGameApp()) app->launchFinished(director());
    }
}

GameHarness::~GameHarness() = default;

void GameHarness::background() {
    if (GameApp* app = currentGameApp()) app->enteredBackground(director());
}

void GameHarness::foreground() {
    if (GameApp* app = currentGameApp()) app->willEnterForeground(director());
}
