#include "scenes/menu/loading_screen.h"

#include <algorithm>

#include "bridge/private_message.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/core/service_calls.h"
#include "engine/input/listeners.h"
#include "engine/scene/sprite.h"
#include "scenes/activities.h"
#include "scenes/menu/activity_picker.h"
#include "scenes/menu/home.h"
#include "scenes/menu/menu_exits.h"
#include "scenes/scene_factory.h"

namespace {

namespace act = eng::act;

constexpr eng::Vec2 kCentre{548, 320};
constexpr int kBarZ = 1;
// The frame is drawn over the bar: the bar shows through its clear slot.
constexpr int kBackgroundZ = 2;

struct BarRun {
    eng::Vec2 start;        // off screen to the left
    double slideSeconds;
    eng::Vec2 nearlyFull;
    int maxPause;           // a pause of 0 to maxPause whole seconds, drawn once
    double finishSeconds;
    eng::Vec2 full;
    double settleSeconds;   // the full bar stays this long before the activity opens
};
constexpr BarRun kBar{.start = {-52, 320}, .slideSeconds = 2.0, .nearlyFull = {498, 320}, .maxPause = 1,
                      .finishSeconds = 0.2, .full = {548, 320}, .settleSeconds = 0.1};

constexpr float kFadeToActivity = 0.8f;
// Back while the activity's files wait for the line: home, as from the picker.
constexpr float kFadeToHome = 1.0f;

}  // namespace

std::unique_ptr<eng::Scene> LoadingScreen::createScene(eng::Director& director) { return makeScene<LoadingScreen>(director, "LoadingScreen"); }

LoadingScreen::LoadingScreen() : loadingBar(nullptr), background(nullptr), waitTimer() {}

LoadingScreen::~LoadingScreen() = default;

bool LoadingScreen::init() {
    if (!Layer::init()) return false;

    privateMessage("cacheSlot1");
    // The chosen activity loads while the bar runs (the picker may have begun already).
    preloadActivity(director(), eng::readSetting(director(), "character"));

    auto bar = eng::Sprite::create(director(), "s_load_bar.png", kBar.start);
    loadingBar = addChild(std::move(bar), kBarZ);

    auto frame = eng::Sprite::create(director(), "s_bg.png", kCentre);
    background = addChild(std::move(frame), kBackgroundZ);

    const int pause = director().random().below(kBar.maxPause + 1);
    const int chosen = eng::readSetting(director(), "character");
    if (activityArrived(director(), chosen) < 1) waitForActivity(chosen, pause);
    else runBar(pause);

    // Only while the files wait (where they come in parts, on a line that may go): a child is
    // never kept on a bar that does not move. Once the bar runs, it runs to the activity.
    addKeyListener({.released = [this](int keyCode) {
        if (keyCode != eng::kKeyBack || !waitTimer.active()) return;
        waitTimer.cancel();
        director().replaceScene(Home::createScene(director()), kFadeToHome);
    }});
    return true;
}

void LoadingScreen::runBar(int pauseSeconds) {
    // The slide takes its whole time from off screen, and its share of it from further on.
    const float left = (kBar.nearlyFull.x - loadingBar->position().x) / (kBar.nearlyFull.x - kBar.start.x);
    loadingBar->run(act::sequence(act::moveTo(kBar.slideSeconds * left, kBar.nearlyFull), act::wait(pauseSeconds),
                                  act::call([] { privateMessage("showSlot1"); }),
                                  act::moveTo(kBar.finishSeconds, kBar.full), act::wait(kBar.settleSeconds),
                                  act::call([this] { openChosenActivity(); })));
}

void LoadingScreen::waitForActivity(int chosen, int pauseSeconds) {
    waitTimer = loadingBar->schedule(
        [this, chosen, pauseSeconds](float elapsed) {
            const double arrived = activityArrived(director(), chosen);
            // The bar climbs with what has come, no faster than its own slide.
            const float way = kBar.nearlyFull.x - kBar.start.x;
            const float goal = kBar.start.x + static_cast<float>(arrived) * way;
            eng::Vec2 at = loadingBar->position();
            at.x = std::min(goal, at.x + way * elapsed / static_cast<float>(kBar.slideSeconds));
            loadingBar->setPosition(at);
            if (arrived < 1) return;
            waitTimer.cancel();
            // What was asked for ahead could not be found before it came.
            preloadActivity(director(), chosen);
            runBar(pauseSeconds);
        },
        {});
}

void LoadingScreen::openChosenActivity() {
    const int chosen = eng::readSetting(director(), "character");
    const auto table = activities();
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < table.size()) {
        director().replaceScene(table[static_cast<std::size_t>(chosen)].create(director(), menuExits()),
                                 kFadeToActivity);
        return;
    }
    // Not a value the picker writes (the store was edited): let the child choose again
    // rather than leave them on a loading screen that never ends.
    director().replaceScene(ActivityPicker::createScene(director()), kFadeToActivity);
}
