#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/activity_frame.h"
#include "scenes/menu/menu_exits.h"
#include "tests/harness/game_harness.h"

namespace activity_test {

// A harness that has not booted: each test opens the activity it plays.
inline GameHarness::Options unbooted() {
    GameHarness::Options o;
    o.boot = false;
    return o;
}

// Runs `scene` as the first scene; nothing of it has ticked yet.
inline void open(GameHarness& h, std::unique_ptr<eng::Scene> scene) {
    h.director().replaceScene(std::move(scene), 0);
}

inline ActivityFrame* activityLayer(GameHarness& h) { return h.layer<ActivityFrame>(); }

// The buttons of the running scene showing `picture`.
inline std::vector<eng::ImageButton*> buttonsWithPicture(GameHarness& h, std::string_view picture) {
    std::vector<eng::ImageButton*> out;
    for (eng::Node* n : h.nodesWithPicture(picture))
        if (auto* b = dynamic_cast<eng::ImageButton*>(n)) out.push_back(b);
    return out;
}

inline std::vector<eng::ParticleEmitter*> emitters(GameHarness& h, std::string_view file) {
    std::vector<eng::ParticleEmitter*> out;
    for (eng::Node* n : h.nodesWithPicture(file))
        if (auto* e = dynamic_cast<eng::ParticleEmitter*>(n)) out.push_back(e);
    return out;
}

// The frame's pieces as the player sees them, found by their pictures.
struct FrameView {
    eng::Sprite* completePanel = nullptr;
    // The first finish button (the snack counter has three on one spot).
    eng::ImageButton* finishButton = nullptr;
    eng::ParticleEmitter* finalParticles = nullptr;
    const FrameView* operator->() const { return this; }
};

inline FrameView frame(GameHarness& h) {
    FrameView v;
    v.completePanel = dynamic_cast<eng::Sprite*>(h.nodeWithPicture("c_complete.png"));
    const auto finish = buttonsWithPicture(h, "h_home.png");
    if (!finish.empty()) v.finishButton = finish.front();
    const auto confetti = emitters(h, "p_final_scene.plist");
    if (!confetti.empty()) v.finalParticles = confetti.front();
    return v;
}

inline eng::Vec2 centre(const eng::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

// The activity's last step is done: its scene shows the finish button.
inline void activityDone(GameHarness& h) { frame(h)->finishButton->setVisible(true); }

// Taps the finish button and lets the panel drop in and settle.
inline void finishAndWaitForPanel(GameHarness& h, double lateSeconds) {
    h.tap(*frame(h)->finishButton);
    h.advance(lateSeconds + 3.0 + 2.2 + 0.1);
}

// How many times `sound` has been played.
inline int played(const GameHarness& h, std::string_view sound) {
    int n = 0;
    for (const auto& f : h.sound.files()) n += f == sound;
    return n;
}

// The sounds played from the `first` one on.
inline std::vector<std::string> soundsSince(const GameHarness& h, std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t i = first; i < h.sound.played.size(); ++i) out.push_back(h.sound.played[i].file);
    return out;
}

// Index in its parent's draw order (later is on top); -1, and a failure, when there is no node.
inline int drawIndex(const eng::Node* node) {
    EXPECT_NE(node, nullptr);
    if (!node || !node->parent()) return -1;
    const auto& siblings = node->parent()->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == node) return static_cast<int>(i);
    return -1;
}

// The node stands at `p`.
inline void expectAt(const eng::Node* n, eng::Vec2 p) {
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->position().x, p.x, 1e-3);
    EXPECT_NEAR(n->position().y, p.y, 1e-3);
}

// A harness of its own for one activity, and what a test of any activity looks at and does.
// The activity's own fixture opens its scene.
struct ActivityOnHarness {
    ActivityOnHarness() : h(unbooted()) {}

    // The `index`th sprite showing `picture`; null when there are fewer.
    eng::Sprite* sprite(std::string_view picture, std::size_t index = 0) const {
        const auto all = h.nodesWithPicture(picture);
        return index < all.size() ? dynamic_cast<eng::Sprite*>(all[index]) : nullptr;
    }
    eng::Vec2 centreOf(const eng::Node& n) const { return centre(h.screenBox(n)); }
    eng::ParticleEmitter* sparkles() { return emitters(h, "p_done.plist").at(0); }
    bool finishShown() { return GameHarness::shown(frame(h)->finishButton); }

    int played(std::string_view sound) const { return activity_test::played(h, sound); }
    int clicks() const { return played("m_click.mp3"); }
    // Sounds from now on are what `heard()` returns.
    void listen() { heardFrom = h.sound.played.size(); }
    std::vector<std::string> heard() const { return soundsSince(h, heardFrom); }

    // Finger down on `from`, one move straight onto `to`, lifted there, all in one frame.
    void carry(eng::Vec2 from, eng::Vec2 to) {
        h.down(from);
        h.move(to);
        h.up(to);
    }

    GameHarness h;
    std::size_t heardFrom = 0;
};

// Actions and timers still running anywhere under `node`.
inline std::size_t runningUnder(const eng::Node& node) {
    std::size_t n = node.actionCount() + node.timerCount();
    for (const auto& c : node.children()) n += runningUnder(*c);
    return n;
}

// The first entries of `list` are `prefix` (a scene built on the way may add its own).
inline bool startsWith(const std::vector<std::string>& list, const std::vector<std::string>& prefix) {
    if (list.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (list[i] != prefix[i]) return false;
    return true;
}

inline bool contains(const std::vector<std::string>& list, std::string_view item) {
    for (const auto& s : list)
        if (s == item) return true;
    return false;
}

}  // namespace activity_test
