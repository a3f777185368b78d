#include "scenes/snack/selection2.h"

#include "scenes/scene_factory.h"

namespace {

constexpr int kChoiceScreenZ = 0;

// Three finish buttons on one spot, one per snack; the finish taps belong to the sub-games.
// The back key leads home as in every other activity: a child who learnt it there would be
// stuck here otherwise.
const FrameDef kFrame{
    .background = "s2_bg.png",
    .backgroundZ = kChoiceScreenZ,
    .finishButtons = {{.position = {998, 540}},
                      {.position = {998, 540}, .pressed = "h_home.PNG"},
                      {.position = {998, 540}, .pressed = "h_home.PNG"}},
    .doneParticles = {{548, 320}},
    .finishBeforePanel = true,
    .particlesInContent = true,
    .playAgain = &Selection2::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Selection2::createScene() { return makeScene<Selection2>("Selection2"); }

Selection2::Selection2() : ActivityFrame(kFrame) {}

Selection2::~Selection2() = default;

bool Selection2::buildContent() {
    buildParticles();
    return true;
}

void Selection2::MenuCloseCallback(eng::Node*) {}

void Selection2::backMenuCallback(eng::Node*) {}
