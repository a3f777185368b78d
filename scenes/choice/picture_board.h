#pragma once

#include <array>
#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "scenes/frame/activity_frame.h"

namespace eng {
class Sprite;
}

// The picture choice board: four list buttons slide in on the left; each opens five options
// on the right; a chosen option shows its picture in the middle with a sparkle. When every
// list has had a choice, the finish button comes.
class PictureBoard : public ActivityFrame {
public:
    static constexpr int kLists = 4;
    static constexpr int kOptions = 5;

    // `exits` are where its panel and the back key lead.
    static std::unique_ptr<eng::Scene> createScene(eng::Director& director, const ActivityExits& exits);

    explicit PictureBoard(const ActivityExits& exits);
    ~PictureBoard() override;

protected:
    bool buildContent() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onFinishTap() override;

private:
    void openList(int list);
    void chooseOption(int list, int option);
    void closeList();
    // The activity is done and its finish button has not been tapped yet.
    bool finishWaiting() const;

    eng::Sprite* slideBar;
    eng::Sprite* listBackdrop;
    std::array<eng::Sprite*, kLists> listButtons;
    std::array<eng::Rect, kLists> listButtonBoxes;
    std::array<eng::Sprite*, kLists> listHolders;
    std::array<std::array<eng::Sprite*, kOptions>, kLists> optionButtons;
    std::array<std::array<eng::Rect, kOptions>, kLists> optionBoxes;
    std::array<eng::Sprite*, kLists> chosenPictures;
    // The open list: -1 none, 0 pos, 1 name, 2 boy, 3 girl.
    int activeList;
    // A list has had its first choice.
    std::array<bool, kLists> listChosen;
    // Lists with a choice, 0 to 4.
    int choicesMade;
};
