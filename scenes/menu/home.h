#pragma once

#include <array>
#include <memory>

#include "engine/actions/action_handle.h"
#include "engine/scene/scene.h"

namespace eng {
class ImageButton;
class Menu;
class Sprite;
}  // namespace eng

// The home menu: the title, the home tune, play, rate and more games, and the exit dialog the
// back key opens and closes.
class Home : public eng::Layer {
public:
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director);

    Home();
    ~Home() override;
    bool init() override;

    // Play, rate, more games and privacy.
    void onMenuButton(eng::Node* sender);
    // The six buttons of the exit dialog.
    void onExitDialogButton(eng::Node* sender);
    // The sound and mute toggle (built, kept off screen).
    void onSoundButton(eng::Node* sender);
    // Opens or closes the exit dialog; at most once a second.
    void onKeyReleased(int keyCode);

private:
    void buildExitDialog();
    void buildSoundToggle();
    void buildPlayButton();
    void showExitDialog(bool shown);

    eng::Sprite* background;
    eng::ImageButton* playButton;
    eng::ImageButton* rateButton;
    eng::ImageButton* moreGamesButton;
    eng::ImageButton* privacyButton;
    eng::ImageButton* soundButton;
    eng::ImageButton* muteButton;
    eng::ImageButton* exitYesButton;
    eng::ImageButton* exitNoButton;
    // The exit dialog's four tiles, in the order of kExitTiles.
    std::array<eng::ImageButton*, 4> exitTiles{};
    eng::Menu* exitMenu;
    eng::Sprite* exitOverlay;
    eng::Sprite* exitDarkOverlay;
    // Holds the controls that are built but never shown; hidden, so nothing in it draws or
    // takes a touch.
    eng::Node* offstage;
    // The play button's slide-in; stale once it has arrived.
    eng::ActionHandle playEntrance;
    bool exitDialogShown;
    bool backKeyBusy;
};
