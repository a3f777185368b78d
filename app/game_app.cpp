#include "app/game_app.h"

#include "app/music_state.h"
#include "engine/scene/director.h"
#include "scenes/menu/splash_scene.h"

namespace {

constexpr eng::Size kDesignSize{1096, 640};
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

GameApp::GameApp() { setMusicState(1); }

GameApp::~GameApp() = default;

bool GameApp::launchFinished() {
    eng::Director* director = eng::Director::current();
    if (!director) return true;
    director->setStatsDisplay(false);
    director->setDesignResolution(kDesignSize, eng::Director::Fit::Exact);
    director->setFrameInterval(kFrameInterval);
    director->runWithScene(SplashScene::createScene());
    return true;
}

void GameApp::enteredBackground() {
    if (eng::Director* d = eng::Director::current()) d->stopAnimation();
}

void GameApp::willEnterForeground() {
    if (eng::Director* d = eng::Director::current()) d->startAnimation();
}
