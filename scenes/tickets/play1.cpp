#include "scenes/tickets/play1.h"

#include "scenes/scene_factory.h"

namespace {

// The ticket desk's frame: the finish button higher in the corner, the interstitial shown at
// the finish tap and not again by the panel.
const FrameDef kFrame{
    .background = "p1_bg.png",
    .backgroundZ = -1,
    .finishButtons = {{.position = {1010, 560}}},
    .doneParticles = {{548, 320}},
    .finishTap = {.sounds = {"m_click.mp3"}, .command = "showSlot1"},
    .panelShowsAd = false,
    .playAgain = &Play1::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Play1::createScene() { return makeScene<Play1>("Play1"); }

Play1::Play1() : ActivityFrame(kFrame) {}

Play1::~Play1() = default;

bool Play1::buildContent() { return true; }
