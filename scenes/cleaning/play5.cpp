#include "scenes/cleaning/play5.h"

#include "scenes/scene_factory.h"

namespace {

// The hall's frame: the finish button by the dustbin's corner, one sparkle by the bin.
const FrameDef kFrame{
    .background = "p5_bg.png",
    .backgroundZ = -1,
    .finishButtons = {{.position = {998, 530}}},
    .doneParticles = {{968, 190}},
    .finishTap = {.sounds = {"m_click.mp3", "m_done.mp3"}, .command = "showSlot3"},
    .playAgain = &Play5::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Play5::createScene() { return makeScene<Play5>("Play5"); }

Play5::Play5() : ActivityFrame(kFrame) {}

Play5::~Play5() = default;

bool Play5::buildContent() { return true; }
