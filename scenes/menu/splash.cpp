#include "scenes/menu/splash.h"

#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/menu/home.h"
#include "scenes/preload.h"
#include "scenes/scene_factory.h"

namespace {

constexpr eng::Vec2 kCentre{548, 320};
constexpr double kShowSeconds = 1.0;
constexpr float kFadeToHome = 1.2f;

}  // namespace

std::unique_ptr<eng::Scene> Splash::createScene(eng::Director& director) { return makeScene<Splash>(director, "Splash"); }

Splash::Splash() : splash(nullptr) {}

Splash::~Splash() = default;

bool Splash::init() {
    if (!Layer::init()) return false;
    auto picture = eng::Sprite::create(director(), "splash.jpg", kCentre);
    splash = addChild(std::move(picture), 1);
    // Home and its exit dialog are read while the splash is up, so Home opens without a stall.
    if (menusArrived(director()) >= 1) menusCame();
    else menusTimer = splash->schedule([this](float) {
            if (menusArrived(director()) < 1) return;
            menusTimer.cancel();
            menusCame();
            if (shown) goHome();
        }, {});
    // The move goes nowhere: it is the second the splash stays on screen.
    splash->run(eng::act::sequence(eng::act::moveTo(kShowSeconds, kCentre), eng::act::call([this] {
        shown = true;
        if (menusIn) goHome();
    })));
    return true;
}

void Splash::menusCame() {
    menusIn = true;
    preloadAssets(director(), kHomeAssets);
}

void Splash::goHome() { director().replaceScene(Home::createScene(director()), kFadeToHome); }
