/*
 * Builds the shell around an activity and carries it from play to its ending and out to the next
 * scene. init() puts up the panel, finish buttons and background before the scene's own content,
 * so buildContent() can already look up finishButton(). A finish tap runs onFinishButton(), which
 * reaches startEnding() either directly or through a delayed action on the layer; onPanelButton()
 * then chooses where to go. The node tree owns the nodes, and the members are plain pointers into
 * it. Leaving by panel or back key stops the layer's actions first, which also cancels a delayed
 * ending.
 */
#include "scenes/frame/activity_frame.h"

#include <algorithm>
#include <string>

#include "bridge/private_message.h"
#include "effects/completion_panel.h"
#include "effects/store_links.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/frame_def.h"

namespace {

constexpr eng::Vec2 kCentre{548, 320};

// The completion panel waits above the top edge; its buttons sit at panel points.
constexpr eng::Vec2 kPanelWaits{548, 920};
// Twice kCentre on both axes (2 x 548, 2 x 320); a stand-by for a panel picture that reports no
// width.
constexpr eng::Size kPanelSize{1096, 640};
constexpr int kPanelZ = 500;
struct PanelButtonDef {
    const char* normal;
    const char* pressed;
    eng::Vec2 position;
};
// Row i is stored through fields[i] in buildCompletePanel(), so the two lists must keep the same
// order and length. Swapping two rows here alone would make one button do the other's work.
constexpr PanelButtonDef kPanelButtons[] = {
    {"c_home.png", "c_home_p.png", {438, 400}},
    {"c_rate_us.png", "c_rate_us_p.png", {658, 400}},
    {"c_play_again.png", "c_play_again_p.png", {438, 285}},
    {"c_next.png", "c_next_p.png", {658, 285}},
    {"c_more_games.png", "c_more_games_p.png", {548, 165}},
};

constexpr const char* kFinishPicture = "h_home.png";
constexpr int kFinishMenuZ = 25;
// The finish button's sideways wiggle.
constexpr eng::Vec2 kWiggle{10, 0};
constexpr double kWiggleSeconds = 0.3;
constexpr double kFinishPulseSeconds = 0.2;
// Longer than the whole finish pulse: two halves of 0.2 s end at 0.4 s, so the button is back at
// full scale when the late call hides it at 0.5 s.
constexpr double kLateEnding = 0.5;

constexpr int kParticlesZ = 50;
constexpr eng::Vec2 kFinalParticlesAt{548, 570};

constexpr float kLeaveFade = 1.0f;
constexpr double kBackKeyGuard = 1.0;

}  // namespace

ActivityFrame::ActivityFrame(const FrameDef& def, const ActivityExits& exits) : def_(def), exits_(exits) {}

ActivityFrame::~ActivityFrame() = default;

bool ActivityFrame::init() {
    if (!Layer::init()) return false;
    listenForTouches();
    privateMessage("cacheSlot1");
    if (def_.finishBeforePanel) {
        buildFinishButtons();
        buildCompletePanel();
    } else {
        buildCompletePanel();
        buildFinishButtons();
    }
    buildBackground();
    // On failure the particles and the back key are not set up. A scene with particlesInContent
    // has to call buildParticles() from its content, because onFinishButton() may restart
    // finalParticles_ without a null check.
    if (!buildContent()) return false;
    if (!def_.particlesInContent) buildParticles();
    listenForBackKey();
    return true;
}

void ActivityFrame::listenForTouches() {
    eng::TouchListener touches;
    touches.began = [this](const eng::Touch& t) { return onTouchBegan(t); };
    // follow() may drop the piece during this very move, so by the time onTouchMoved() runs
    // carry().holds() can already be false.
    touches.moved = [this](const eng::Touch& t) {
        carry_.follow(t.location);
        onTouchMoved(t);
    };
    // letGo() comes first, so onTouchEnded() sees the lock as the let-go left it: still on for a
    // piece that is lockedUntilHome, free for other held pieces.
    touches.ended = [this](const eng::Touch& t) {
        carry_.letGo();
        onTouchEnded(t);
    };
    touches.cancelled = [this](const eng::Touch& t) {
        carry_.letGo();
        onTouchCancelled(t);
    };
    addTouchListener(std::move(touches));
}

void ActivityFrame::buildBackground() {
    if (def_.background.empty()) return;
    addChild(eng::Sprite::create(director(), def_.background, kCentre), def_.backgroundZ);
}

void ActivityFrame::buildCompletePanel() {
    auto panel = eng::Sprite::create(director(), "c_complete.png");
    // The panel is a full-screen layer whose buttons sit at screen points; should its picture
    // be missing, it keeps that size so the buttons still land on the screen.
    if (panel->contentSize().width <= 0) panel->setContentSize(kPanelSize);
    // 600 points above kCentre (920 - 320).
    panel->setPosition(kPanelWaits);
    panel->setVisible(false);
    completePanel_ = addChild(std::move(panel), kPanelZ);

    auto menu = eng::Menu::create();
    menu->setPosition({0, 0});
    // Addresses of the members, so the loop can fill them in; onPanelButton() later tells the
    // buttons apart by comparing the sender with these pointers.
    eng::ImageButton** fields[] = {&homeButton_, &rateUsButton_, &playAgainButton_, &nextButton_,
                                   &moreGamesButton_};
    for (std::size_t i = 0; i < std::size(kPanelButtons); ++i) {
        const PanelButtonDef& b = kPanelButtons[i];
        auto button = eng::ImageButton::create(director(), b.normal, b.pressed,
                                               [this](eng::Node* sender) { onPanelButton(sender); });
        button->setPosition(b.position);
        *fields[i] = menu->add(std::move(button));
    }
    completePanel_->addChild(std::move(menu), kPanelZ);
}

void ActivityFrame::buildFinishButtons() {
    auto menu = eng::Menu::create();
    menu->setPosition({0, 0});
    for (const FinishButtonDef& d : def_.finishButtons) {
        auto button = eng::ImageButton::create(director(), kFinishPicture, d.pressed,
                                               [this](eng::Node* sender) { onFinishButton(sender); });
        button->setPosition(d.position);
        button->setVisible(false);
        // The moves are relative: 10 points right in 0.3 s, 10 back in the next 0.3 s. They add up
        // to zero, so the button does not drift from its position however long it waits hidden.
        button->run(eng::act::forever(eng::act::sequence(eng::act::moveBy(kWiggleSeconds, kWiggle),
                                                         eng::act::moveBy(kWiggleSeconds, kWiggle * -1.0f))));
        // The order of adding is the index that finishButton(i) takes.
        finishButtons_.push_back(menu->add(std::move(button)));
    }
    addChild(std::move(menu), kFinishMenuZ);
}

void ActivityFrame::buildParticles() {
    for (eng::Vec2 place : def_.doneParticles) {
        auto emitter = eng::ParticleEmitter::create(director(), "p_done.plist");
        emitter->setPosition(place);
        emitter->stop();
        doneParticles_.push_back(addChild(std::move(emitter), kParticlesZ));
    }
    auto final = eng::ParticleEmitter::create(director(), "p_final_scene.plist");
    final->setPosition(kFinalParticlesAt);
    final->stop();
    finalParticles_ = addChild(std::move(final), kParticlesZ);
}

void ActivityFrame::listenForBackKey() {
    if (!def_.backKey) return;
    eng::KeyListener keys;
    keys.released = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(keys));
}

bool ActivityFrame::onTouchBegan(const eng::Touch&) { return true; }
void ActivityFrame::onTouchMoved(const eng::Touch&) {}
void ActivityFrame::onTouchEnded(const eng::Touch&) {}
void ActivityFrame::onTouchCancelled(const eng::Touch& touch) { onTouchEnded(touch); }

eng::ImageButton* ActivityFrame::finishButton(std::size_t i) const {
    return i < finishButtons_.size() ? finishButtons_[i] : nullptr;
}

// The leading :: is needed: inside the class the plain name finds this member and hides the free
// function with its two arguments.
void ActivityFrame::startEnding() { ::startEnding(completePanel_, finalParticles_); }

bool ActivityFrame::isFinishButton(const eng::Node* sender) const {
    return sender && std::find(finishButtons_.begin(), finishButtons_.end(), sender) != finishButtons_.end();
}

void ActivityFrame::onFinishButton(eng::Node* sender) {
    // Lets through just the buttons kept in finishButtons_, which is what makes the cast below
    // valid; a null sender is turned away too.
    if (!isFinishButton(sender)) return;
    auto* button = static_cast<eng::ImageButton*>(sender);
    const FinishTapDef& tap = def_.finishTap;
    for (std::string_view sound : tap.sounds) eng::playEffect(director(), sound);
    if (!tap.command.empty() && !tap.commandLate) privateMessage(std::string(tap.command));
    // One ending per play: a second tap while the button still pulses does nothing.
    button->setEnabled(false);
    // Without a pulse the button vanishes at the tap. With one it stays visible, disabled, and the
    // late call is what hides it, so a pulse belongs together with endingLate.
    if (tap.pulseScale > 0) {
        button->run(eng::act::sequence(eng::act::scaleTo(kFinishPulseSeconds, tap.pulseScale),
                                       eng::act::scaleTo(kFinishPulseSeconds, 1.0f)));
    } else {
        button->setVisible(false);
    }
    onFinishTap();
    if (tap.restartFinalParticles) finalParticles_->restart();

    if (!tap.endingLate) {
        startEnding();
        return;
    }
    // Runs on the layer rather than on the button, so the deep stop in leaveTo() or
    // onKeyReleased() removes it before it can start an ending in a scene that is being left. This
    // is also the one place that sends a commandLate command, so that flag has an effect only with
    // endingLate.
    run(eng::act::sequence(eng::act::wait(kLateEnding), eng::act::call([this, button] {
        const FinishTapDef& late = def_.finishTap;
        if (!late.command.empty() && late.commandLate) privateMessage(std::string(late.command));
        startEnding();
        button->setVisible(false);
    })));
}

void ActivityFrame::onPanelButton(eng::Node* sender) {
    eng::playEffect(director(), "m_click.mp3");
    if (def_.panelShowsAd) privateMessage("showSlot1");
    if (sender == homeButton_) {
        // With no home exit set, the tap still clicks and may send the ad message, but the scene
        // stays. Play again and next treat a missing target the same way.
        if (exits_.home) leaveTo(exits_.home(director()));
    } else if (sender == rateUsButton_) {
        askForRating();
    } else if (sender == playAgainButton_) {
        // The exits are handed on, so the fresh scene's home and next buttons lead to the same
        // places as this one's.
        if (def_.playAgain) leaveTo(def_.playAgain(director(), exits_));
    } else if (sender == nextButton_) {
        if (exits_.picker) leaveTo(exits_.picker(director()));
    } else if (sender == moreGamesButton_) {
        showMoreGames();
    }
}

// The next scene is already built when this is entered, since the callers create it as the
// argument.
void ActivityFrame::leaveTo(std::unique_ptr<eng::Scene> next) {
    stopAllActionsAndTimersDeep();
    director().replaceScene(std::move(next), kLeaveFade);
}

void ActivityFrame::onKeyReleased(int keyCode) {
    // Without a home exit the key is ignored before the click sound and the guard flag.
    if (keyCode != eng::kKeyBack || backKeyBusy_ || !exits_.home) return;
    backKeyBusy_ = true;
    eng::playEffect(director(), "m_click.mp3");
    privateMessage("showSlot1");
    // Nothing of the activity goes on under the fade: a pending ending would play its sound.
    stopAllActionsAndTimersDeep();
    director().replaceScene(exits_.home(director()), kLeaveFade);
    // Must start after the deep stop above: started earlier, it would be stopped with the rest and
    // backKeyBusy_ would stay true.
    run(eng::act::sequence(eng::act::wait(kBackKeyGuard), eng::act::call([this] { backKeyBusy_ = false; })));
}
