#include "scenes/menu/home.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "bridge/music_state.h"
#include "bridge/private_message.h"
#include "effects/motions.h"
#include "engine/actions/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/preload.h"
#include "engine/core/service_calls.h"
#include "scenes/menu/activity_picker.h"
#include "scenes/scene_factory.h"

namespace {

namespace act = eng::act;

// One image button of the screen. `pressed` is empty where one picture serves both states.
struct ButtonLayout {
    std::string_view normal;
    std::string_view pressed;
    eng::Vec2 pos;
    float scale;
};

// One more-games tile of the exit dialog and the word it sends.
struct TileLayout {
    ButtonLayout button;
    const char* word;
};

constexpr eng::Vec2 kCentre{548, 320};

// --- the exit dialog: a dark veil, the panel, yes, no and four more-games tiles -----------
constexpr ButtonLayout kExitYes{.normal = "e_btn_yes.png", .pressed = "e_btn_yes_p.png", .pos = {350, 515}, .scale = 1};
constexpr ButtonLayout kExitNo{.normal = "e_btn_no.png", .pressed = "e_btn_no_p.png", .pos = {680, 515}, .scale = 1};
constexpr std::array<TileLayout, 4> kExitTiles{{
    {.button = {.normal = "sh_moreGames1.png", .pressed = "", .pos = {360, 360}, .scale = 1}, .word = "icon1"},
    {.button = {.normal = "sh_moreGames2.png", .pressed = "", .pos = {660, 360}, .scale = 1}, .word = "icon2"},
    {.button = {.normal = "sh_moreGames3.png", .pressed = "", .pos = {360, 200}, .scale = 1}, .word = "icon3"},
    {.button = {.normal = "sh_moreGames4.png", .pressed = "", .pos = {660, 200}, .scale = 1}, .word = "icon4"},
}};
constexpr int kExitMenuZ = 515;
constexpr int kExitOverlayZ = 513;
constexpr int kExitDarkOverlayZ = 512;
constexpr int kDarkOverlayOpacity = 200;

// --- the screen ---------------------------------------------------------------------------
constexpr int kBackgroundZ = 0;
constexpr int kSoundMenuZ = 25;
constexpr int kMainMenuZ = 50;
constexpr ButtonLayout kSound{.normal = "h_sound.png", .pressed = "", .pos = {988, 540}, .scale = 1};
constexpr ButtonLayout kMute{.normal = "h_mute.png", .pressed = "", .pos = {988, 540}, .scale = 1};
constexpr ButtonLayout kPlay{.normal = "h_play.png", .pressed = "h_play_p.png", .pos = {-252, 320}, .scale = 0.7f};
constexpr ButtonLayout kRate{.normal = "h_rate.png", .pressed = "", .pos = {968, 90}, .scale = 0.75f};
constexpr ButtonLayout kMoreGames{.normal = "h_moreGames.png", .pressed = "", .pos = {818, 90}, .scale = 1};
constexpr ButtonLayout kPrivacy{.normal = "pos_privacyPolicy.png", .pressed = "", .pos = {648, 70}, .scale = 1};

// --- the play button's motions --------------------------------------------------------------
struct PlayMotion {
    double entranceWait;    // off screen to the left before it slides in
    double entranceMove;
    eng::Vec2 rest;         // where it stops after sliding in
    double pulseHalf;       // each half of the pulse
    float pulseLow;
    float pulseHigh;
    double wobbleStep;      // each tilt of the wobble, and the pause before its spin
    float wobbleAngle;
    double spin;            // a full turn: the wobble's flourish, and the start of the exit
    double exitMove;
    eng::Vec2 gone;         // off screen to the right
};
constexpr PlayMotion kPlayMotion{.entranceWait = 2.5, .entranceMove = 1.0, .rest = {548, 370},
                                 .pulseHalf = 0.5, .pulseLow = 0.9f, .pulseHigh = 1.0f,
                                 .wobbleStep = 0.5, .wobbleAngle = 10, .spin = 0.2,
                                 .exitMove = 1.0, .gone = {1348, 320}};

constexpr float kFadeToPicker = 1.0f;
// The back key acts at most once in this time.
constexpr double kBackKeyGuard = 1.0;

constexpr std::string_view kTune = "m_bg.mp3";
constexpr std::string_view kClick = "m_click.mp3";
constexpr std::string_view kPlaySound = "m_play.mp3";

std::unique_ptr<eng::ImageButton> makeButton(eng::Director& director, const ButtonLayout& layout,
                                             eng::ImageButton::Handler handler) {
    auto button = eng::ImageButton::create(director, layout.normal, layout.pressed, std::move(handler));
    button->setPosition(layout.pos);
    button->setScale(layout.scale);
    return button;
}

}  // namespace

std::unique_ptr<eng::Scene> Home::createScene(eng::Director& director) { return makeScene<Home>(director, "Home"); }

Home::Home()
    : background(nullptr),
      playButton(nullptr),
      rateButton(nullptr),
      moreGamesButton(nullptr),
      privacyButton(nullptr),
      soundButton(nullptr),
      muteButton(nullptr),
      exitYesButton(nullptr),
      exitNoButton(nullptr),
      exitMenu(nullptr),
      exitOverlay(nullptr),
      exitDarkOverlay(nullptr),
      offstage(nullptr),
      exitDialogShown(false),
      backKeyBusy(false) {}

Home::~Home() = default;

bool Home::init() {
    if (!Layer::init()) return false;

    // The tune an earlier Home started plays on (no other screen stops it) until now.
    eng::stopMusic(director());
    // The picker and the loading screen are read while the child looks at Home.
    preloadAssets(director(), kPickerAssets);

    buildExitDialog();

    background = addChild(eng::Sprite::create(director(), "h_bg.png", kCentre), kBackgroundZ);

    buildSoundToggle();

    eng::playMusic(director(), kTune);

    auto onEvent = [this](eng::Node* sender) { onMenuButton(sender); };
    auto mainMenu = eng::Menu::create();
    mainMenu->setPosition({0, 0});
    moreGamesButton = mainMenu->add(makeButton(director(), kMoreGames, onEvent));
    rateButton = mainMenu->add(makeButton(director(), kRate, onEvent));
    playButton = mainMenu->add(makeButton(director(), kPlay, onEvent));
    buildPlayButton();
    // Built like the others but kept off screen: it is in no menu.
    privacyButton = offstage->addChild(makeButton(director(), kPrivacy, onEvent));
    addChild(std::move(mainMenu), kMainMenuZ);

    addKeyListener({.released = [this](int keyCode) { onKeyReleased(keyCode); }});
    return true;
}

void Home::buildExitDialog() {
    auto onExitButton = [this](eng::Node* sender) { onExitDialogButton(sender); };
    auto dialogMenu = eng::Menu::create();
    dialogMenu->setPosition({0, 0});
    exitYesButton = dialogMenu->add(makeButton(director(), kExitYes, onExitButton));
    exitNoButton = dialogMenu->add(makeButton(director(), kExitNo, onExitButton));
    for (std::size_t i = 0; i < kExitTiles.size(); ++i) {
        exitTiles[i] = dialogMenu->add(makeButton(director(), kExitTiles[i].button, onExitButton));
        motion::breathe(exitTiles[i]);
    }
    exitMenu = addChild(std::move(dialogMenu), kExitMenuZ);

    exitOverlay = addChild(eng::Sprite::create(director(), "e_overlay.png", kCentre), kExitOverlayZ);
    exitDarkOverlay = addChild(eng::Sprite::create(director(), "e_overlay_black.png", kCentre), kExitDarkOverlayZ);
    exitDarkOverlay->setOpacity(kDarkOverlayOpacity);
    showExitDialog(false);
}

void Home::buildSoundToggle() {
    // The toggle would only change its icon, never the sound, so it stays off screen: its
    // menu is left empty and the buttons wait in a hidden holder.
    auto holder = std::make_unique<eng::Node>();
    holder->setVisible(false);
    offstage = addChild(std::move(holder));

    auto onSound = [this](eng::Node* sender) { onSoundButton(sender); };
    soundButton = offstage->addChild(makeButton(director(), kSound, onSound));
    muteButton = offstage->addChild(makeButton(director(), kMute, onSound));
    muteButton->setVisible(getMusicState() == 0);

    auto soundMenu = eng::Menu::create();
    soundMenu->setPosition({0, 0});
    addChild(std::move(soundMenu), kSoundMenuZ);
}

void Home::buildPlayButton() {
    const PlayMotion& m = kPlayMotion;
    // Three motions at once: the slide-in, a pulse and a wobble with a spin. The pulse's
    // first half grows the button from its starting 0.7.
    playEntrance = playButton->run(act::sequence(act::wait(m.entranceWait), act::moveTo(m.entranceMove, m.rest)));
    playButton->run(act::forever(
        act::sequence(act::scaleTo(m.pulseHalf, m.pulseLow), act::scaleTo(m.pulseHalf, m.pulseHigh))));
    playButton->run(act::forever(act::sequence(
        act::rotateTo(m.wobbleStep, m.wobbleAngle), act::rotateTo(m.wobbleStep, 0),
        act::rotateTo(m.wobbleStep, -m.wobbleAngle), act::wait(m.wobbleStep), act::rotateBy(m.spin, 360))));
}

void Home::showExitDialog(bool shown) {
    exitMenu->setVisible(shown);
    exitOverlay->setVisible(shown);
    exitDarkOverlay->setVisible(shown);
    exitDialogShown = shown;
}

void Home::onMenuButton(eng::Node* sender) {
    eng::playEffect(director(), kClick);
    if (sender == rateButton) {
        privateMessage("rateUs");
    } else if (sender == moreGamesButton) {
        privateMessage("moreGames");
    } else if (sender == privacyButton) {
        privateMessage("privacyPolicy");
    } else if (sender == playButton) {
        eng::playEffect(director(), kPlaySound);
        // Tapped while still sliding in: the exit starts from where it is, and the slide-in
        // must not pull it back. The pulse and the wobble go on.
        playEntrance.stop();
        const PlayMotion& m = kPlayMotion;
        playButton->run(act::sequence(act::rotateBy(m.spin, 360), act::moveTo(m.exitMove, m.gone), act::call([this] {
            stopAllActionsAndTimersDeep();
            director().replaceScene(ActivityPicker::createScene(director()), kFadeToPicker);
        })));
    }
}

void Home::onExitDialogButton(eng::Node* sender) {
    eng::playEffect(director(), kClick);
    if (sender == exitYesButton) {
        director().end(0);
        return;
    }
    if (sender == exitNoButton) {
        showExitDialog(false);
        return;
    }
    for (std::size_t i = 0; i < kExitTiles.size(); ++i) {
        if (sender == exitTiles[i]) {
            privateMessage(kExitTiles[i].word);
            return;
        }
    }
}

void Home::onSoundButton(eng::Node*) {
    eng::playEffect(director(), kClick);
    if (muteButton->visible()) {
        setMusicState(1);
        muteButton->setVisible(false);
        soundButton->setVisible(true);
        eng::playEffect(director(), kTune);
    } else if (soundButton->visible()) {
        setMusicState(0);
        muteButton->setVisible(true);
        soundButton->setVisible(false);
    }
}

void Home::onKeyReleased(int keyCode) {
    if (keyCode != eng::kKeyBack || backKeyBusy) return;
    backKeyBusy = true;
    eng::playEffect(director(), kClick);
    if (exitDialogShown) {
        showExitDialog(false);
    } else {
        privateMessage("showSlot1");
        showExitDialog(true);
    }
    run(act::sequence(act::wait(kBackKeyGuard), act::call([this] { backKeyBusy = false; })));
}
