// The darkened hall: four stages, one per character, each the same run over its row of
// kLightStages.
#include "effects/settle.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/torch/torch_repair.h"
#include "scenes/torch/torch_layout.h"

using namespace torch;
namespace act = eng::act;

// Torch 1's box stays the one taken at build; the others follow their sprites.
void TorchRepair::refreshTorchBoxes() {
    for (LightStage& stage : stages)
        if (&stage != &stages.front()) stage.handTorchBox = stage.handTorch->boundingBox();
}

// A torch let go off its mark goes home without a pulse; it may be picked up at once, on its
// way home too. While it is held the sparkle waits by its mark.
bool TorchRepair::pickTorch(eng::Vec2 at) {
    for (LightStage& stage : stages) {
        if (!stage.handTorchBox.contains(at) || stage.done || !stage.open) continue;
        const eng::Vec2 sparkleAt = stage.def->particlesAt;
        if (carry().pick({.node = stage.handTorch,
                        .def = kTorchCarry,
                        .home = kTorchRest,
                        .reached = Carry::inside(stage.markBox),
                        .dropped = [this, &stage] { shine(stage); },
                        .moved = [this, sparkleAt](eng::Vec2) { doneParticles()[0]->setPosition(sparkleAt); }}))
            return true;
    }
    return false;
}

// The torch reached its mark: the hall lights up at once, the torch settles and shines, the
// character lowers its arm, the torch goes home, the hall darkens with the next torch ready
// and the next character raises its arm. `busy` holds through the whole run.
void TorchRepair::shine(LightStage& stage) {
    darkness->setVisible(false);
    stage.begun = true;
    stage.handTorch->run(act::sequence(
        act::moveTo(kTorchSettle, stage.def->shineFrom), act::call([this, &stage] {
            settle(stage.handTorch);
            lightOn();
        }), act::wait(kShine),
        act::call([this, &stage] { armBack(stage); }), act::wait(kArmRests),
        act::call([this, &stage] { torchHome(stage); }), act::moveTo(kTorchHome, kTorchRest), act::wait(kBeforeSwap),
        act::call([this, &stage] { swapTorches(stage); }), act::wait(kBeforePose),
        act::call([this, &stage] { nextPose(stage); })));
}

void TorchRepair::lightOn() {
    torchLight->setVisible(true);
    eng::playEffect(director(), "m_stop.mp3");
}

void TorchRepair::armBack(const LightStage& stage) {
    Character& c = character(stage.def->character);
    if (c.restingArm) c.restingArm->setVisible(true);
    c.secondPose->setVisible(false);
}

// The beam goes out and waits where the next stage will show it.
void TorchRepair::torchHome(const LightStage& stage) {
    torchLight->setVisible(false);
    if (stage.next) torchLight->setPosition(stage.next->def->lightAt);
}

void TorchRepair::swapTorches(const LightStage& stage) {
    if (stage.next) {
        darkness->setVisible(true);
        stage.next->handTorch->setVisible(true);
        stage.handTorch->setVisible(false);
    }
    burstSparkles(doneParticles()[0], kCheers);
}

void TorchRepair::nextPose(LightStage& stage) {
    if (LightStage* next = stage.next) {
        Character& c = character(next->def->character);
        if (c.restingArm) c.restingArm->setVisible(false);
        c.secondPose->setVisible(true);
        next->open = true;
    } else {
        // All four are lit: the hall stays bright and the finish button comes.
        finishButton()->setVisible(true);
        darkness->setVisible(false);
    }
    setBusy(false);
    stage.done = true;
}
