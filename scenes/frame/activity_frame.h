#pragma once

#include <memory>
#include <vector>

#include "engine/input/listeners.h"
#include "engine/scene/scene.h"
#include "scenes/frame/frame_def.h"

namespace eng {
class ImageButton;
class Menu;
class ParticleEmitter;
class Sprite;
}  // namespace eng

// The skeleton every activity scene shares: the touch listener, the finish button, the
// completion panel and where its buttons lead, the ending's sparkles and the back key.
// A scene calls the build steps in its own order around its content; what differs between
// the scenes is its FrameDef.
class ActivityFrame : public eng::Layer {
public:
    // `def` must outlive the scene (each scene passes a constant of its own).
    explicit ActivityFrame(const FrameDef& def);
    ~ActivityFrame() override;

    // The panel buttons' handler: home, rate us, play again, next, more games.
    void levelComplete(eng::Node* sender);
    // The finish buttons' handler: the ending starts.
    virtual void MenuCloseCallback(eng::Node* sender);
    // The back key goes home at once; a second press within 1.0 s is ignored.
    void onKeyReleased(int keyCode);
    // Bound to no control; a click.
    virtual void backMenuCallback(eng::Node* sender);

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

protected:
    // Build steps. 1 to 3: the layer's own build step, the touch listener, "cacheSlot1".
    bool buildFrameStart();
    // 4: the completion panel, hidden above the screen, with its five buttons.
    void buildCompletePanel();
    // 5: the finish buttons, hidden and wiggling, in their own menu.
    void buildFinishButtons();
    // 6: the done sparkles and the final confetti, stopped.
    void buildParticles();
    // 7: the back key.
    void listenForBackKey();

    // The scene's own touch handling; the frame's listener calls these.
    virtual bool onTouchBegan(const eng::Touch& touch);
    virtual void onTouchMoved(const eng::Touch& touch);
    virtual void onTouchEnded(const eng::Touch& touch);
    // What the scene adds to the frame's finish tap (things leaving the screen).
    virtual void onFinishTap() {}

    bool isFinishButton(const eng::Node* sender) const;

private:
    // Stops everything of the layer, then fades over to `next`.
    void leaveTo(std::unique_ptr<eng::Scene> next);

    const FrameDef& def_;
};
