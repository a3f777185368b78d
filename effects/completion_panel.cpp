#include "effects/completion_panel.h"

#include "effects/progression.h"
#include "effects/sound_on_node.h"
#include "engine/actions/actions.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/node.h"
#include "engine/scene/node_handles.h"

namespace act = eng::act;

namespace {

// Where the completion panel settles, and the 15-point bounce above it.
constexpr eng::Vec2 kPanelRest{548, 320};
constexpr eng::Vec2 kPanelBounce{548, 335};

}  // namespace

void startEnding(eng::Node* panel, eng::ParticleEmitter* emitter) {
    eng::Node* host = emitter ? static_cast<eng::Node*>(emitter) : panel;
    if (!host) return;
    // The panel may sit elsewhere in the tree and go before the emitter does.
    const eng::NodeRef panelRef = panel ? panel->ref() : eng::NodeRef{};
    host->run(act::sequence(
        act::call([host, emitter] {
            playSoundOn(*host, "m_scene_done.mp3");
            if (emitter) emitter->restart();
        }),
        act::wait(3.0), act::call([host, emitter, panelRef] {
            if (emitter) emitter->stop();
            if (eng::Node* p = panelRef.get()) {
                p->setVisible(true);
                p->run(act::sequence(act::moveTo(1.5, kPanelRest), act::moveTo(0.2, kPanelBounce),
                                     act::moveTo(0.5, kPanelRest)));
            }
            if (eng::Director* director = host->director()) recordLevelReached(*director);
        })));
}
