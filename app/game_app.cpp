/*
 * Turns the sound flag on at construction, then at launch sets up the director before the first
 * scene is built on it.
 */
#include "app/game_app.h"

#include "bridge/music_state.h"
#include "engine/core/service_calls.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr eng::Size kDesignSize{1096, 640};
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

GameApp::GameApp(FirstScene first) : first_(first) { setMusicState(1); }

GameApp::~GameApp() = default;

bool GameApp::launchFinished(eng::Director& director) {
    // Logs once per object; a repeated launch still configures its director and builds a new
    // scene.
    if (!startLogged_) {
        startLogged_ = true;
        eng::writeLog(director, eng::LogPriority::Debug, "main", "pellavo_android_app_init");
    }
    director.setDesignResolution(kDesignSize, eng::Director::Fit::Exact);
    director.setFrameInterval(kFrameInterval);
    // With a null first_ no scene is run, yet the launch still returns true.
    if (first_) director.runWithScene(first_(director));
    return true;
}

void GameApp::enteredBackground(eng::Director& director) { director.stopAnimation(); }

void GameApp::willEnterForeground(eng::Director& director) { director.startAnimation(); }
