#include "effects/my_class.h"

#include "effects/pulse.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/private_message.h"
#include "effects/animations.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace act = eng::act;

namespace {

// Where the completion panel settles, and the 15-point bounce above it.
constexpr eng::Vec2 kPanelRest{548, 320};
constexpr eng::Vec2 kPanelBounce{548, 335};

// An effect's sound plays on the director of the node it animates.
void playOn(const eng::Node& node, std::string_view file) {
    if (eng::Director* director = node.director()) eng::playEffect(*director, file);
}

}  // namespace

void MyClass::ScaleTo(eng::Node* node) {
    Pulse::run(node, 1.0f, 0.9f, 0.3);
}

void MyClass::RotateTo(eng::Node* node) {
    if (!node) return;
    node->run(act::forever(act::rotateBy(0.8, 360)));
}

void MyClass::TintTo(eng::Node* node) {
    if (!node) return;
    node->run(act::tintTo(0.2, {128, 128, 128}));
}

void MyClass::TintOut(eng::Node* node) {
    if (!node) return;
    node->run(act::tintTo(0.2, {255, 255, 255}));
}

void MyClass::eyeOpenClose(eng::Sprite* sprite, std::string open, std::string closed) {
    if (!sprite) return;
    // The callbacks keep their own copies of the names; the action lives on the sprite, so the
    // sprite outlives every call.
    auto show = [sprite](std::string picture) {
        return act::call([sprite, picture = std::move(picture)] { Animations::changetexture(sprite, picture); });
    };
    sprite->run(act::forever(act::sequence(show(open), act::wait(0.2), show(closed), act::wait(0.2), show(open),
                                           act::wait(1.0), show(closed), act::wait(0.2))));
}

void MyClass::Sparking(eng::ParticleEmitter* emitter, int n) {
    if (!emitter) return;
    // Earlier bursts keep running: each one's stop lands 1.0 s after its own start.
    emitter->run(act::sequence(
        act::call([emitter, n] {
            emitter->restart();
            playOn(*emitter, "m_sparking.mp3");
            // A count below one has nothing to draw from: the burst goes without a cheer.
            if (n < 1) return;
            const int r = std::rand() % n;
            if (r >= 0 && r <= 9) playOn(*emitter, "m_random_" + std::to_string(r + 1) + ".mp3");
        }),
        act::wait(1.0), act::call([emitter] { emitter->stop(); })));
}

void MyClass::levelComplete(eng::Node* panel, eng::ParticleEmitter* emitter) {
    // The timing lives on the emitter; without one, on the panel itself.
    eng::Node* host = emitter ? static_cast<eng::Node*>(emitter) : panel;
    if (!host) return;
    // The panel may sit elsewhere in the tree and go before the emitter does.
    const eng::NodeRef panelRef = panel ? panel->ref() : eng::NodeRef{};
    host->run(act::sequence(
        act::call([host, emitter] {
            playOn(*host, "m_scene_done.mp3");
            if (emitter) emitter->restart();
        }),
        act::wait(3.0), act::call([host, emitter, panelRef] {
            if (emitter) emitter->stop();
            if (eng::Node* p = panelRef.get()) {
                p->setVisible(true);
                p->run(act::sequence(act::moveTo(1.5, kPanelRest), act::moveTo(0.2, kPanelBounce),
                                     act::moveTo(0.5, kPanelRest)));
            }
            if (eng::Director* director = host->director()) Animations::unlockScene(*director);
        })));
}

void MyClass::coins(eng::Node* node, eng::Label* label, int n) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(2.0f);
    playOn(*node, "m_coin.mp3");
    const eng::NodeRef labelRef = label ? label->ref() : eng::NodeRef{};
    node->run(act::sequence(act::moveTo(0.5, {548, 580}), act::call([node, labelRef, n] {
                                if (auto* l = static_cast<eng::Label*>(labelRef.get())) l->setText(std::to_string(n));
                                node->setVisible(false);
                            })));
    node->run(act::scaleTo(0.5, 0.0f));
}

void MyClass::buyCoins(eng::Node* node) {
    if (!node) return;
    node->setPosition({548, -180});
    node->setVisible(true);
    playOn(*node, "m_coin.mp3");
    node->run(act::sequence(act::moveTo(0.6, {548, 320}), act::moveTo(0.3, {548, 330}),
                            act::moveTo(0.3, {548, 320})));
}

void MyClass::miniGameBtn(eng::Node* newNode, eng::Node* oldNode) {
    if (newNode) {
        newNode->setPosition({548, 1020});
        newNode->setVisible(true);
        newNode->run(act::sequence(act::moveTo(0.7, {548, 320}), act::moveTo(0.2, {548, 335}),
                                   act::moveTo(0.2, {548, 320})));
    }
    if (oldNode) oldNode->run(act::sequence(act::moveBy(0.7, {0, -500}), act::hide()));
}

void MyClass::rateUs() { privateMessage("rateUs"); }

void MyClass::moreGames() { privateMessage("moreGames"); }
