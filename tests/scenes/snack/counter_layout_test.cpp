// What the child sees at the counter: what is drawn over what, and that the pieces a child
// takes in each snack stay apart even at the top of their pulses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/snack/counter_fixture.h"

namespace {

using namespace snack_test;

// The box a centred piece covers at `scale`.
eng::Rect boxAt(const eng::Node* node, float scale) {
    const eng::Size s = node->contentSize();
    const eng::Vec2 p = node->position();
    return {{p.x - s.width * scale / 2, p.y - s.height * scale / 2}, {s.width * scale, s.height * scale}};
}

bool apart(const eng::Rect& a, const eng::Rect& b) {
    return a.maxX() < b.minX() || b.maxX() < a.minX() || a.maxY() < b.minY() || b.maxY() < a.minY();
}

void expectApart(const std::vector<std::pair<std::string, eng::Rect>>& targets) {
    for (std::size_t a = 0; a < targets.size(); ++a)
        for (std::size_t b = a + 1; b < targets.size(); ++b)
            EXPECT_TRUE(apart(targets[a].second, targets[b].second)) << targets[a].first << " and " << targets[b].first;
}

TEST(SnackCounterLayout, EachSnackIsDrawnOverTheChoiceScreenAndItsPiecesOverIt) {
    Counter c;
    const int buttons = drawIndex(c.sprite("s2_btn2.png"));
    EXPECT_GT(drawIndex(c.sprite("s2_btn_2.png")), buttons);
    EXPECT_GT(drawIndex(c.sprite("s2_eyesclosed.PNG")), buttons);
    const auto backgrounds = c.sprites("p2_bg.png");
    ASSERT_EQ(backgrounds.size(), 2u);
    eng::Sprite* popcorn = backgrounds[0];
    eng::Sprite* shake = c.sprite("p3_bg.png");
    eng::Sprite* iceCream = backgrounds[1];
    for (const char* trophy : {"p2_popcorn_bowl.png", "s2_juice.PNG", "s2_cone_1.png"})
        for (eng::Sprite* bg : {popcorn, shake, iceCream}) EXPECT_LT(drawIndex(c.sprite(trophy)), drawIndex(bg));

    for (const char* piece : {"p2_machine.png", "p2_machine_mid.png", "p2_oil.png", "p2_salt.png", "p2_flavor.png",
                              "p2_p1.png", "p2_popcorn3.png", "p2_filing.png"})
        EXPECT_GT(drawIndex(c.h.nodeWithPicture(piece)), drawIndex(popcorn)) << piece;
    // The salt and flavour fall into the kettle from behind the shaker and the jar.
    EXPECT_LT(drawIndex(c.sprite("p2_salt2.png")), drawIndex(c.sprite("p2_salt.png")));
    EXPECT_LT(drawIndex(c.sprite("p2_flavor fall.png")), drawIndex(c.sprite("p2_flavor.png")));

    for (const char* piece : {"p3_blender_1.PNG", "p3_milk.png", "p3_suger1.PNG", "p3_blender_cover.png",
                              "p3_fruit1.png", "p3_on.png", "p3_off.png"})
        EXPECT_GT(drawIndex(c.sprite(piece)), drawIndex(shake)) << piece;
    // Sugar and fruit drop into the blender, behind its glass; the count shows over the lid.
    EXPECT_LT(drawIndex(c.sprite("p3_suger1.PNG")), drawIndex(c.sprite("p3_blender_1.PNG")));
    EXPECT_LT(drawIndex(c.sprite("p3_fruit2.png")), drawIndex(c.sprite("p3_blender_1.PNG")));
    EXPECT_GT(drawIndex(c.countdown()), drawIndex(c.sprite("p3_blender_cover.png")));
    EXPECT_EQ(c.countdown()->position(), kBlender);
    EXPECT_EQ(c.countdown()->color(), (eng::Color3{0, 0, 0}));

    const auto cones = c.sprites("s2_cone.png");
    ASSERT_EQ(cones.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        eng::Sprite* scoop = c.sprite("s2_icecream_" + std::to_string(k + 1) + ".png");
        EXPECT_GT(drawIndex(cones[k]), drawIndex(iceCream)) << k;
        EXPECT_GT(drawIndex(scoop), drawIndex(cones[k])) << k;
        EXPECT_EQ(scoop->anchor(), (eng::Vec2{0.5f, 0})) << k;
    }
    EXPECT_GT(drawIndex(c.sprite("s2_ice_machine.png")), drawIndex(iceCream));

    // The finish buttons over every snack's machine, the panel over everything.
    eng::Node* finishMenu = c.finish(1)->parent();
    EXPECT_GT(drawIndex(finishMenu), drawIndex(c.sprite("s2_ice_machine.png")));
    EXPECT_EQ(drawIndex(frame(c.h)->completePanel), static_cast<int>(c.h.layer<SnackCounter>()->children().size()) - 1);
}

TEST(SnackCounterLayout, WhatAChildTakesStaysApartAtTheTopOfItsPulse) {
    Counter c;
    // Popcorn: the oil pulses up to 1.0, the salt up to 1.5.
    expectApart({{"oil", boxAt(c.sprite("p2_oil.png"), 1.0f)},
                 {"salt", boxAt(c.sprite("p2_salt.png"), 1.5f)},
                 {"flavour", boxAt(c.sprite("p2_flavor.png"), 1.0f)}});
    // Milkshake: the next piece pulses up to 1.1.
    expectApart({{"milk", boxAt(c.sprite("p3_milk.png"), 1.1f)},
                 {"sugar", boxAt(c.sprite("p3_suger1.PNG"), 1.0f)},
                 {"fruit 1", boxAt(c.sprite("p3_fruit1.png"), 1.1f)},
                 {"fruit 2", boxAt(c.sprite("p3_fruit2.png"), 1.1f)},
                 {"fruit 3", boxAt(c.sprite("p3_fruit3.png"), 1.1f)},
                 {"on", boxAt(c.sprite("p3_on.png"), 1.0f)}});
    // Ice cream: the four buttons, and the resting cones left of the first.
    std::vector<std::pair<std::string, eng::Rect>> machine;
    for (eng::Sprite* button : c.sprites("s2_button.png"))
        machine.push_back({"button at " + std::to_string(button->position().x), boxAt(button, 1.0f)});
    eng::Sprite* cone = c.sprites("s2_cone.png").at(0);
    for (eng::Vec2 rest : {kFirstCone, kConeRests, kNextCone}) {
        const eng::Rect box = boxAt(cone, 1.0f);
        machine.push_back({"cone resting", {box.origin + (rest - cone->position()), box.size}});
        expectApart(machine);
        machine.pop_back();
    }
    // The choices.
    expectApart({{"choice 1", boxAt(c.sprite("s2_btn1.png"), 1.0f)},
                 {"choice 2", boxAt(c.sprite("s2_btn2.png"), 1.0f)},
                 {"choice 3", boxAt(c.sprite("s2_btn3.png"), 1.0f)}});
}

}  // namespace
