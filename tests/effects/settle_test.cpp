#include "effects/settle.h"

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "tests/effects/effects_fixture.h"

namespace {

class SettleTest : public EffectsTest {};

// A piece put down at scale 1.5 squashes 5 % wider and lower in 0.05 s and is back at exactly
// 1.5 by 0.1 s; the move it makes meanwhile goes on as if nothing else ran.
TEST_F(SettleTest, APieceSquashesAndComesBackToItsOwnScaleWhileItsOtherActionsGoOn) {
    eng::Sprite* piece = add(eng::Sprite::create(h.director()));
    eng::Sprite* alone = add(eng::Sprite::create(h.director()));
    piece->setPosition({100, 100});
    alone->setPosition({100, 100});
    piece->setScale(1.5f);
    piece->run(eng::act::moveTo(0.5, {300, 100}));
    alone->run(eng::act::moveTo(0.5, {300, 100}));
    settle(piece);
    for (const double t : {0.0, 0.0167, 0.05, 0.1, 0.3, 0.5}) {
        at(t);
        EXPECT_EQ(piece->position(), alone->position()) << t;
    }
    eng::Sprite* again = add(eng::Sprite::create(h.director()));
    again->setScale(1.5f);
    const double from = h.now();
    settle(again);
    at(from + 0.05);
    EXPECT_NEAR(again->scaleX(), 1.575f, kTol);
    EXPECT_NEAR(again->scaleY(), 1.425f, kTol);
    at(from + 0.1);
    EXPECT_EQ(again->scaleX(), 1.5f);
    EXPECT_EQ(again->scaleY(), 1.5f);
    at(from + 0.5);
    EXPECT_EQ(again->scaleX(), 1.5f);
    settle(nullptr);
}

}  // namespace
