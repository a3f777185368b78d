#include "scenes/torch/play6.h"

#include "engine/scene/sprite.h"
#include "scenes/scene_factory.h"

namespace {

constexpr eng::Vec2 kCentre{548, 320};
constexpr int kBackgroundZ = 2;

// The torch's frame: the sparkle sits on the torch's mirror slot; the ending waits half a
// second before the panel sequence starts.
const FrameDef kFrame{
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

bool Play6::init() {
    if (!buildFrameStart()) return false;
    buildCompletePanel();
    buildFinishButtons();

    auto background = eng::Sprite::create("p6_bg.jpg", kCentre);
    addChild(std::move(background), kBackgroundZ);

    buildParticles();
    listenForBackKey();
    return true;
}
