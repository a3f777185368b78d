#include "scenes/menu/activity_picker.h"

#include <string_view>

#include "bridge/private_message.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "scenes/menu/home.h"
#include "engine/core/service_calls.h"
#include "scenes/menu/loading_screen.h"
#include "scenes/activities.h"
#include "scenes/scene_factory.h"

namespace {

namespace act = eng::act;

constexpr eng::Vec2 kCentre{548, 320};
constexpr eng::Vec2 kStandOnBottomCentre{0.5f, 0};
// Each picture grows to full size in a second.
constexpr double kGrowSeconds = 1.0;
constexpr int kBackgroundZ = 0;
constexpr int kButtonZ = 1;
constexpr int kSparklesZ = 50;

// The greeting comes a second after the screen.
constexpr double kGreetingAfter = 1.0;
// The chosen picture stays a second before the loading screen fades in.
constexpr double kLeaveAfterChoice = 1.0;
constexpr float kFadeToLoading = 0.8f;
constexpr float kFadeToHome = 1.0f;
constexpr double kBackKeyGuard = 1.0;

constexpr std::string_view kClick = "m_click.mp3";
constexpr std::string_view kGreeting = "m_select.mp3";
constexpr std::string_view kCharacterKey = "character";

}  // namespace

std::unique_ptr<eng::Scene> ActivityPicker::createScene(eng::Director& director) { return makeScene<ActivityPicker>(director, "ActivityPicker"); }

ActivityPicker::ActivityPicker()
    : background(nullptr),
      activityButtons(activities().size(), nullptr),
      buttonRects(activities().size()),
      sparkles(nullptr),
      choiceMade(false),
      backKeyBusy(false) {}

ActivityPicker::~ActivityPicker() = default;

bool ActivityPicker::init() {
    if (!Layer::init()) return false;

    addTouchListener({.began = [this](const eng::Touch& t) { return onTouchBegan(t); },
                      .moved = [this](const eng::Touch& t) { onTouchMoved(t); },
                      .ended = [this](const eng::Touch& t) { onTouchEnded(t); }});

    privateMessage("cacheSlot1");

    auto bg = eng::Sprite::create(director(), "s1_bg.png", kCentre);
    background = addChild(std::move(bg), kBackgroundZ);

    const auto table = activities();
    for (std::size_t i = 0; i < activityButtons.size(); ++i) {
        auto button = eng::Sprite::create(director(), table[i].pickerPicture, table[i].pickerPlace);
        eng::Sprite* b = activityButtons[i] = addChild(std::move(button), kButtonZ);
        b->setScale(0);
        b->setAnchor(kStandOnBottomCentre);
    }
    activityButtons[0]->run(act::scaleTo(kGrowSeconds, 1.0f));
    for (std::size_t i = 1; i < activityButtons.size(); ++i)
        activityButtons[i]->run(act::sequence(act::wait(table[i].growAfter), act::scaleTo(kGrowSeconds, 1.0f)));

    auto emitter = eng::ParticleEmitter::create(director(), "p_done.plist");
    emitter->setPosition(kCentre);
    sparkles = addChild(std::move(emitter), kSparklesZ);
    sparkles->stop();

    run(act::sequence(act::wait(kGreetingAfter), act::call([this] { eng::playEffect(director(), kGreeting); })));

    // A child on Android expects back to go back; the picker takes them home.
    addKeyListener({.released = [this](int keyCode) { onKeyReleased(keyCode); }});
    return true;
}

bool ActivityPicker::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    for (std::size_t i = 0; i < activityButtons.size(); ++i) {
        eng::Sprite* button = activityButtons[i];
        buttonRects[i] = button->boundingBox();
        // A picture that has not started growing has no area and cannot be touched.
        if (buttonRects[i].empty() || !buttonRects[i].contains(at) || choiceMade) continue;

        eng::playEffect(director(), kClick);
        sparkles->setPosition(at);
        sparkles->restart();
        choiceMade = true;
        // A picture still growing stays at the size it has reached.
        button->stopAllActions();
        button->run(act::sequence(act::wait(kLeaveAfterChoice), act::call([this] {
            director().replaceScene(LoadingScreen::createScene(director()), kFadeToLoading);
        })));
        eng::writeSetting(director(), kCharacterKey, static_cast<int>(i));
        // Its pictures start loading now; the loading screen gives them the time they need.
        preloadActivity(director(), static_cast<int>(i));
    }
    return true;
}

void ActivityPicker::onTouchMoved(const eng::Touch&) {}

void ActivityPicker::onTouchEnded(const eng::Touch&) {}

void ActivityPicker::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack || backKeyBusy) return;
    backKeyBusy = true;
    eng::playEffect(director(), kClick);
    privateMessage("showSlot1");
    // Back wins over a choice already made: its fade to the loading screen and the greeting
    // must not fire while this screen fades out.
    stopAllActionsAndTimersDeep();
    director().replaceScene(Home::createScene(director()), kFadeToHome);
    run(act::sequence(act::wait(kBackKeyGuard), act::call([this] { backKeyBusy = false; })));
}
