#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/input/listeners.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_exits.h"
#include "scenes/frame/carry.h"

namespace eng {
class ImageButton;
class Menu;
class ParticleEmitter;
class Sprite;
}  // namespace eng
struct FrameDef;

// The skeleton every activity scene shares: the touch listener, the finish button, the
// completion panel and where its buttons lead, the ending's sparkles and the back key.
// The frame builds itself around the scene's own content (`buildContent`); what differs
// between the scenes is its FrameDef.
class ActivityFrame : public eng::Layer {
public:
    // `def` must outlive the scene (each scene passes a constant of its own); `exits` are
    // where the panel's home and next buttons and the back key lead.
    ActivityFrame(const FrameDef& def, const ActivityExits& exits);
    ~ActivityFrame() override;

    // The frame's build: the layer, the touch listener, "cacheSlot1", the completion panel
    // and the finish buttons, the background, the scene's content, the particles, the back key.
    bool init() final;

    // The panel buttons' handler: home, rate us, play again, next, more games.
    void onPanelButton(eng::Node* sender);
    // The finish buttons' handler: the ending starts.
    virtual void onFinishButton(eng::Node* sender);
    // The back key goes home at once; a second press within 1.0 s is ignored.
    void onKeyReleased(int keyCode);

protected:
    // --- what the scene uses of the frame ----------------------------------------------------
    // The lock: a piece is held or a timed step runs, and no other step starts.
    bool busy() const { return busy_; }
    void setBusy(bool on) { busy_ = on; }
    // The piece in the child's hand; it follows the finger's moves and goes home when the
    // touch ends or is cancelled, before the scene's own handlers hear of it.
    Carry& carry() { return carry_; }
    const Carry& carry() const { return carry_; }
    // Finish button `i` in the FrameDef's order (the snack counter has three, every other
    // scene one); the scene shows it when its last step is done. Null past the last.
    eng::ImageButton* finishButton(std::size_t i = 0) const;
    bool isFinishButton(const eng::Node* sender) const;
    // The "p_done.plist" emitters, emitter 1 first; empty until they are built.
    std::span<eng::ParticleEmitter* const> doneParticles() const { return doneParticles_; }
    // The completion panel comes down and the final confetti runs, as after the finish tap.
    void startEnding();

    // The scene's own nodes, built after the frame's panel, finish buttons and background and
    // before its particles; false fails the whole build.
    virtual bool buildContent() = 0;
    // The done sparkles and the final confetti, stopped. The frame builds them after the
    // content unless the FrameDef says the scene builds them among its own content.
    void buildParticles();

    // The scene's own touch handling; the frame's listener calls these, after `carry` has
    // had the move or the end. A scene picks its pieces up in onTouchBegan through `carry`.
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // The platform took the touch away (a fade started, the app left the screen): a held
    // piece has gone home as at a lift; by default the scene hears it as a lift too.
    virtual void onTouchCancelled(const eng::Touch& touch);
    // What the scene adds to the frame's finish tap (things leaving the screen).
    virtual void onFinishTap() {}

private:
    void listenForTouches();
    // The completion panel, hidden above the screen, with its five buttons.
    void buildCompletePanel();
    // The finish buttons, hidden and wiggling, in their own menu.
    void buildFinishButtons();
    void buildBackground();
    void listenForBackKey();
    // Stops everything of the layer, then fades over to `next`.
    void leaveTo(std::unique_ptr<eng::Scene> next);

    const FrameDef& def_;
    ActivityExits exits_;

    eng::Sprite* completePanel_ = nullptr;
    eng::ImageButton* homeButton_ = nullptr;
    eng::ImageButton* rateUsButton_ = nullptr;
    eng::ImageButton* playAgainButton_ = nullptr;
    eng::ImageButton* nextButton_ = nullptr;
    eng::ImageButton* moreGamesButton_ = nullptr;
    std::vector<eng::ImageButton*> finishButtons_;
    std::vector<eng::ParticleEmitter*> doneParticles_;
    eng::ParticleEmitter* finalParticles_ = nullptr;
    // The back key was pressed less than a second ago.
    bool backKeyBusy_ = false;
    bool busy_ = false;
    Carry carry_{busy_};
};
