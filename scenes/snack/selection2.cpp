#include "scenes/snack/selection2.h"

#include "engine/scene/sprite.h"
#include "scenes/scene_factory.h"

namespace {

constexpr eng::Vec2 kCentre{548, 320};
constexpr int kChoiceScreenZ = 0;

// Three finish buttons on one spot, one per snack; the finish taps belong to the sub-games.
// The back key leads home as in every other activity: a child who learnt it there would be
// stuck here otherwise.
const FrameDef kFrame{
    .finishButtons = {{.position = {998, 540}},
                      {.position = {998, 540}, .pressed = "h_home.PNG"},
                      {.position = {998, 540}, .pressed = "h_home.PNG"}},
    .doneParticles = {{548, 320}},
    .playAgain = &Selection2::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Selection2::createScene() { return makeScene<Selection2>("Selection2"); }

Selection2::Selection2() : ActivityFrame(kFrame) {}

Selection2::~Selection2() = default;

bool Selection2::init() {
    if (!buildFrameStart()) return false;
    // The finish buttons come before the panel here.
    buildFinishButtons();
    buildCompletePanel();

    auto choiceScreen = eng::Sprite::create("s2_bg.png", kCentre);
    addChild(std::move(choiceScreen), kChoiceScreenZ);
    buildParticles();

    listenForBackKey();
    return true;
}

void Selection2::MenuCloseCallback(eng::Node*) {}

void Selection2::backMenuCallback(eng::Node*) {}
