#include "app/start_hook.h"

#include <memory>

#include "app/game_app.h"
#include "scenes/opening.h"

namespace {

// The one application object; replacing it destroys the old one, and process exit the last.
std::unique_ptr<GameApp>& appHolder() {
    static std::unique_ptr<GameApp> holder;
    return holder;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void pellavo_android_app_init(void*) {
    auto app = std::make_unique<GameApp>(&openingScene);
    appHolder() = std::move(app);
}

GameApp* currentGameApp() { return appHolder().get(); }
