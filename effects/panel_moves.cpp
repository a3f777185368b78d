/*
 * Places coin and panel nodes at their starting state, then leaves timed actions on them to play
 * out the motion.
 */
#include "effects/panel_moves.h"

#include <string>

#include "effects/sound_on_node.h"
#include "engine/actions/actions.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/node_handles.h"

namespace act = eng::act;

void flyCoinToCounter(eng::Node* coin, eng::Label* label, int n) {
    if (!coin) return;
    coin->setVisible(true);
    coin->setScale(2.0f);
    playSoundOn(*coin, "m_coin.mp3");
    // The label may go before the 0.5 s flight ends, so the callback looks it up through a ref and
    // skips null.
    const eng::NodeRef labelRef = label ? label->ref() : eng::NodeRef{};
    coin->run(act::sequence(act::moveTo(0.5, {548, 580}), act::call([coin, labelRef, n] {
                                if (auto* l = static_cast<eng::Label*>(labelRef.get())) l->setText(std::to_string(n));
                                coin->setVisible(false);
                            })));
    // Runs beside the flight, not after it: both take 0.5 s, so the coin reaches zero size as it
    // arrives.
    coin->run(act::scaleTo(0.5, 0.0f));
}

void showCoinShop(eng::Node* shop) {
    if (!shop) return;
    shop->setPosition({548, -180});
    shop->setVisible(true);
    playSoundOn(*shop, "m_coin.mp3");
    shop->run(act::sequence(act::moveTo(0.6, {548, 320}), act::moveTo(0.3, {548, 330}),
                            act::moveTo(0.3, {548, 320})));
}

void swapPanels(eng::Node* incoming, eng::Node* outgoing) {
    if (incoming) {
        incoming->setPosition({548, 1020});
        incoming->setVisible(true);
        incoming->run(act::sequence(act::moveTo(0.7, {548, 320}), act::moveTo(0.2, {548, 335}),
                                    act::moveTo(0.2, {548, 320})));
    }
    // The move is relative: a panel resting at y 320 ends at -180, and hides only after the slide.
    if (outgoing) outgoing->run(act::sequence(act::moveBy(0.7, {0, -500}), act::hide()));
}
