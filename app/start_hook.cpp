#include "app/start_hook.h"

#include <memory>

#include "app/game_app.h"
#include "engine/platform/log.h"
#include "engine/scene/director.h"

namespace {

// The one application object; replacing it destroys the old one, and process exit the last.
std::unique_ptr<GameApp>& appHolder() {
    static std::unique_ptr<GameApp> holder;
    return holder;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void pellavo_android_app_init(void*) {
    // Before the platform has wired its services the line still goes somewhere.
    static eng::StderrLog fallback;
    eng::Director* d = eng::Director::current();
    eng::Log& log = d && d->services().log ? *d->services().log : fallback;
    log.write(eng::LogPriority::Debug, "main", "pellavo_android_app_init");
    auto app = std::make_unique<GameApp>();
    appHolder() = std::move(app);
}

GameApp* currentGameApp() { return appHolder().get(); }
