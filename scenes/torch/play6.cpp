#include "scenes/torch/play6.h"

#include "scenes/scene_factory.h"

namespace {

// The torch's frame: the sparkle sits on the torch's mirror slot; the ending waits half a
// second before the panel sequence starts.
const FrameDef kFrame{
    .background = "p6_bg.jpg",
    .backgroundZ = 2,
    .finishButtons = {{.position = {998, 530}}},
    .doneParticles = {{723, 352}},
    .finishTap = {.sounds = {"m_click.mp3", "m_done.mp3"},
                  .command = "showSlot3",
                  .commandLate = true,
                  .levelCompleteLate = true,
                  .restartFinalParticles = true},
    .playAgain = &Play6::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> Play6::createScene() { return makeScene<Play6>("Play6"); }

Play6::Play6() : ActivityFrame(kFrame) {}

Play6::~Play6() = default;

bool Play6::buildContent() { return true; }
