/*
 * Installs the command observer before the optional boot, so words sent during start-up are
 * recorded too, and clears it on destruction because the observer's lambda holds a pointer to this
 * harness.
 */
#include "tests/harness/game_harness.h"

#include "app/start_hook.h"
#include "bridge/private_message.h"
#include "engine/app/application.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options)
    : EngineHarness(EngineHarness::Options{.drawing = options.drawing, .assets = options.assets}) {
    bridge::setCommandObserver([this](std::string_view word) { commands.emplace_back(word); });
    if (options.boot) {
        pellavo_android_app_init(nullptr);
        if (eng::Application* app = eng::Application::instance()) app->launchFinished(director());
    }
}

GameHarness::~GameHarness() { bridge::setCommandObserver({}); }
