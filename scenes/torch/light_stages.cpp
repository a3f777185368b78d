// The darkened hall: four stages, one per character, each the same run over its row of
// kLightStages.
#include "effects/my_class.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/torch/play6.h"
#include "scenes/torch/play6_tables.h"

using namespace torch;
namespace act = eng::act;

eng::Sprite* Play6::restingArm(int character) const { return character >= 2 ? arms[character - 2] : nullptr; }
eng::Sprite* Play6::secondPose(int character) const { return armsAlt[character - 1]; }

// Torch 1's box stays the one taken at build; the others follow their sprites.
void Play6::refreshTorchBoxes() {
    for (int k = 1; k < kStages; ++k) handTorchBoxes[k] = handTorches[k]->boundingBox();
}

bool Play6::stageMayStart(int stage) const { return stage == 0 ? coverDone : stageDone[stage - 1]; }

// A torch let go off its mark goes home without a pulse; it may be picked up at once, on its
// way home too. While it is held the sparkle waits by its mark.
bool Play6::pickTorch(eng::Vec2 at) {
    for (int k = 0; k < kStages; ++k) {
        if (!handTorchBoxes[k].contains(at) || stageDone[k] || !stageMayStart(k)) continue;
        const eng::Vec2 sparkleAt = kLightStages[k].particlesAt;
        if (carry.pick({.node = handTorches[k],
                        .def = kTorchCarry,
                        .home = kTorchRest,
                        .reached = Carry::inside(targetMarkBoxes[k]),
                        .dropped = [this, k] { shine(k); },
                        .moved = [this, sparkleAt](eng::Vec2) { doneParticles[0]->setPosition(sparkleAt); }}))
            return true;
    }
    return false;
}

// The torch reached its mark: the hall lights up at once, the torch settles and shines, the
// character lowers its arm, the torch goes home, the hall darkens with the next torch ready
// and the next character raises its arm. `busy` holds through the whole run.
void Play6::shine(int stage) {
    darkness->setVisible(false);
    stageBegun[stage] = true;
    const LightStageDef& def = kLightStages[stage];
    handTorches[stage]->run(act::sequence(
        act::moveTo(kTorchSettle, def.shineFrom), act::call([this, stage] { lightOn(stage); }), act::wait(kShine),
        act::call([this, stage] { armBack(stage); }), act::wait(kArmRests),
        act::call([this, stage] { torchHome(stage); }), act::moveTo(kTorchHome, kTorchRest), act::wait(kBeforeSwap),
        act::call([this, stage] { swapTorches(stage); }), act::wait(kBeforePose),
        act::call([this, stage] { nextPose(stage); })));
}

void Play6::lightOn(int) {
    torchLight->setVisible(true);
    eng::playEffect(context(), "m_stop.mp3");
}

void Play6::armBack(int stage) {
    const int character = kLightStages[stage].character;
    if (eng::Sprite* arm = restingArm(character)) arm->setVisible(true);
    secondPose(character)->setVisible(false);
}

// The beam goes out and waits where the next stage will show it.
void Play6::torchHome(int stage) {
    torchLight->setVisible(false);
    if (stage + 1 < kStages) torchLight->setPosition(kLightStages[stage + 1].lightAt);
}

void Play6::swapTorches(int stage) {
    if (stage + 1 < kStages) {
        darkness->setVisible(true);
        handTorches[stage + 1]->setVisible(true);
        handTorches[stage]->setVisible(false);
    }
    MyClass::Sparking(doneParticles[0], kCheers);
}

void Play6::nextPose(int stage) {
    if (stage + 1 < kStages) {
        const int character = kLightStages[stage + 1].character;
        if (eng::Sprite* arm = restingArm(character)) arm->setVisible(false);
        secondPose(character)->setVisible(true);
    } else {
        // All four are lit: the hall stays bright and the finish button comes.
        finishButton->setVisible(true);
        darkness->setVisible(false);
    }
    busy = false;
    stageDone[stage] = true;
}
