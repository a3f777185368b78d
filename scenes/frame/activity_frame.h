#pragma once

#include <memory>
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
    eng::Sprite* completePanel;
    eng::Menu* panelMenu;
    eng::ImageButton* homeButton;
    eng::ImageButton* rateUsButton;
    eng::ImageButton* playAgainButton;
    eng::ImageButton* nextButton;
    eng::ImageButton* moreGamesButton;
    eng::Menu* finishMenu;
    // The first of `finishButtons`; the snack counter has three, every other scene one.
    eng::ImageButton* finishButton;
    std::vector<eng::ImageButton*> finishButtons;
    // Emitter 1 first.
    std::vector<eng::ParticleEmitter*> doneParticles;
    eng::ParticleEmitter* finalParticles;
    bool backKeyBusy;
    // The FrameDef's background picture, or null.
    eng::Sprite* background;
    // A piece is held or a timed step runs: no other step starts.
    bool busy;
    // The piece in the child's hand; it follows the finger's moves and goes home when the
    // touch ends or is cancelled, before the scene's own handlers hear of it.
    Carry carry;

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

    bool isFinishButton(const eng::Node* sender) const;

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
};
