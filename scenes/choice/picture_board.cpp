#include "scenes/choice/picture_board.h"

#include <optional>
#include <string>
#include <string_view>

#include "effects/motions.h"
#include "effects/sparkles.h"
#include "engine/actions/actions.h"
#include "engine/core/service_calls.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "scenes/frame/frame_def.h"
#include "scenes/scene_factory.h"

namespace {

// --- the board -------------------------------------------------------------------------

constexpr eng::Vec2 kCentre{548, 320};
constexpr int kBackgroundZ = 0;
constexpr int kBarZ = 1;           // slide bar and list backdrop
constexpr int kChosenZ = 1;        // the chosen pictures
constexpr int kListButtonZ = 3;
constexpr int kOptionZ = 4;        // inside its holder
constexpr int kHolderZ = 5;

// The slide bar comes in from the left first; the list buttons follow once it is there.
constexpr eng::Vec2 kSlideBarStart{-52, 320};
constexpr double kSlideBarIn = 1.5;
constexpr double kListButtonsWait = 1.5;
constexpr double kListButtonsIn = 1.5;

// A tapped list button pulses once.
constexpr float kListButtonPulse = 1.3f;
constexpr double kListButtonPulseSeconds = 0.2;

// The five option places of every list, option 1 on top.
constexpr eng::Vec2 kOptionPlaces[PictureBoard::kOptions] = {
    {1008, 535}, {1008, 430}, {1008, 320}, {1008, 210}, {1008, 100}};

// After the finish tap the list buttons fly off the top.
constexpr eng::Vec2 kListButtonsLeaveTo{748, 820};
constexpr double kListButtonsLeave = 1.5;

constexpr int kSparkleCheers = 5;
// "heighestLevel" counts completed plays up to this.
constexpr int kHighestCount = 4;

// --- the four lists --------------------------------------------------------------------

struct ListDef {
    std::string_view button;        // the list button's picture
    eng::Vec2 buttonStart;          // off the left edge
    eng::Vec2 buttonPlace;          // on the slide bar
    std::string_view stem;          // options: stem + k + ".png"; chosen: stem + "_" + k + ".png"
    float optionScale;
    float lastOptionScale;          // option 5
    int sparkle;                    // index into the done sparkles
    std::optional<eng::Vec2> firstSparklesTo;  // on the list's first choice
};

constexpr ListDef kListDefs[PictureBoard::kLists] = {
    {.button = "p4_btn1.png", .buttonStart = {-152, 320}, .buttonPlace = {98, 510},
     .stem = "p4_pos_btn", .optionScale = 1.3f, .lastOptionScale = 1.3f,
     .sparkle = 2, .firstSparklesTo = eng::Vec2{518, 160}},
    {.button = "p4_btn2.png", .buttonStart = {-202, 320}, .buttonPlace = {98, 410},
     .stem = "p4_name_btn", .optionScale = 1.3f, .lastOptionScale = 0.5f,
     .sparkle = 2, .firstSparklesTo = eng::Vec2{518, 270}},
    {.button = "p4_btn3.png", .buttonStart = {-52, 320}, .buttonPlace = {98, 280},
     .stem = "p4_boy_btn", .optionScale = 1.0f, .lastOptionScale = 1.0f,
     .sparkle = 0, .firstSparklesTo = std::nullopt},
    {.button = "p4_btn4.png", .buttonStart = {-52, 320}, .buttonPlace = {98, 145},
     .stem = "p4_girl_btn", .optionScale = 1.0f, .lastOptionScale = 1.0f,
     .sparkle = 1, .firstSparklesTo = eng::Vec2{518, 120}},
};

std::string optionPicture(const ListDef& list, int k) { return std::string(list.stem) + std::to_string(k) + ".png"; }
std::string chosenPicture(const ListDef& list, int k) {
    return std::string(list.stem) + "_" + std::to_string(k) + ".png";
}

// --- the frame -------------------------------------------------------------------------

// Three sparkles: emitter 1 (the boy's) wanders to the last list chosen, 2 is the girl's,
// 3 the pos and name lists'. The finish button pulses before it goes.
const FrameDef kFrame{
    .background = "p4_bg.png",
    .backgroundZ = kBackgroundZ,
    .finishButtons = {{.position = {998, 540}}},
    .doneParticles = {{388, 420}, {828, 420}, {548, 320}},
    .finishTap = {.sounds = {"m_done.mp3"},
                  .command = "showSlot3",
                  .endingLate = true,
                  .restartFinalParticles = true,
                  .pulseScale = 1.3f},
    .playAgain = &PictureBoard::createScene,
};

}  // namespace

std::unique_ptr<eng::Scene> PictureBoard::createScene(eng::Director& director, const ActivityExits& exits) {
    return makeScene<PictureBoard>(director, "PictureBoard", exits);
}

PictureBoard::PictureBoard(const ActivityExits& exits)
    : ActivityFrame(kFrame, exits),
      slideBar(nullptr),
      listBackdrop(nullptr),
      listButtons{},
      listButtonBoxes{},
      listHolders{},
      optionButtons{},
      optionBoxes{},
      chosenPictures{},
      activeList(-1),
      listChosen{},
      choicesMade(0) {}

PictureBoard::~PictureBoard() = default;

bool PictureBoard::buildContent() {
    // Holders are empty sprites at the origin, so their space is the layer's.
    for (int list = 0; list < kLists; ++list) {
        auto holder = eng::Sprite::create(director(), {}, {0, 0});
        listHolders[list] = addChild(std::move(holder), kHolderZ);
    }

    auto bar = eng::Sprite::create(director(), "p4_bar.png", kSlideBarStart);
    slideBar = addChild(std::move(bar), kBarZ);
    slideBar->run(eng::act::moveTo(kSlideBarIn, kCentre));

    auto backdrop = eng::Sprite::create(director(), "p4_bar1.png", kCentre);
    backdrop->setVisible(false);
    listBackdrop = addChild(std::move(backdrop), kBarZ);

    for (int list = 0; list < kLists; ++list) {
        const ListDef& def = kListDefs[list];
        auto button = eng::Sprite::create(director(), def.button, def.buttonStart);
        listButtons[list] = addChild(std::move(button), kListButtonZ);
        listButtons[list]->run(eng::act::sequence(eng::act::wait(kListButtonsWait),
                                                  eng::act::moveTo(kListButtonsIn, def.buttonPlace)));
    }

    for (int list = 0; list < kLists; ++list) {
        const ListDef& def = kListDefs[list];
        for (int k = 1; k <= kOptions; ++k) {
            auto option = eng::Sprite::create(director(), optionPicture(def, k), kOptionPlaces[k - 1]);
            option->setVisible(false);
            option->setScale(k == kOptions ? def.lastOptionScale : def.optionScale);
            optionButtons[list][k - 1] = listHolders[list]->addChild(std::move(option), kOptionZ);
        }
        auto chosen = eng::Sprite::create(director(), chosenPicture(def, 1), kCentre);
        chosen->setVisible(false);
        chosenPictures[list] = addChild(std::move(chosen), kChosenZ);
    }

    return true;
}

bool PictureBoard::onTouchBegan(const eng::Touch& touch) {
    const eng::Vec2 at = touch.location;
    for (int list = 0; list < kLists; ++list) {
        listButtonBoxes[list] = listButtons[list]->boundingBox();
        for (int k = 0; k < kOptions; ++k) optionBoxes[list][k] = optionButtons[list][k]->boundingBox();
    }

    // Only what the child can see answers: list buttons that have left, and the options of a
    // closed list, keep their boxes but not their touch.
    for (int list = 0; list < kLists; ++list)
        if (listButtons[list]->visible() && listButtonBoxes[list].contains(at)) openList(list);

    // Choosing closes the list, so one touch chooses one option at most: the first in order.
    for (int list = 0; list < kLists; ++list)
        for (int k = 0; k < kOptions; ++k)
            if (optionBoxes[list][k].contains(at) && activeList == list && optionButtons[list][k]->visibleInTree())
                chooseOption(list, k + 1);
    return true;
}

bool PictureBoard::finishWaiting() const { return choicesMade == kLists && finishButton()->enabled(); }

void PictureBoard::openList(int list) {
    eng::playEffect(director(), "m_click.mp3");
    for (int other = 0; other < kLists; ++other) listHolders[other]->setVisible(other == list);
    for (eng::Sprite* option : optionButtons[list]) option->setVisible(true);
    listBackdrop->setVisible(true);
    // The finish button stands over option 1: it steps aside while a list is open.
    if (finishWaiting()) finishButton()->setVisible(false);
    listButtons[list]->run(eng::act::sequence(eng::act::scaleTo(kListButtonPulseSeconds, kListButtonPulse),
                                              eng::act::scaleTo(kListButtonPulseSeconds, 1.0f)));
    activeList = list;
}

void PictureBoard::chooseOption(int list, int option) {
    const ListDef& def = kListDefs[list];
    eng::playEffect(director(), "m_click.mp3");
    closeList();
    if (finishWaiting()) finishButton()->setVisible(true);
    chosenPictures[list]->setVisible(true);
    motion::swapPicture(chosenPictures[list], chosenPicture(def, option));
    burstSparkles(doneParticles()[def.sparkle], kSparkleCheers);

    if (listChosen[list]) return;
    listChosen[list] = true;
    ++choicesMade;
    if (def.firstSparklesTo) doneParticles()[0]->setPosition(*def.firstSparklesTo);
    if (choicesMade < kLists) return;
    finishButton()->setVisible(true);
    const int completed = eng::readSetting(director(), "heighestLevel");
    if (completed < kHighestCount) eng::writeSetting(director(), "heighestLevel", completed + 1);
}

void PictureBoard::closeList() {
    if (activeList >= 0) listHolders[activeList]->setVisible(false);
    listBackdrop->setVisible(false);
    activeList = -1;
}

void PictureBoard::onFinishTap() {
    closeList();
    for (eng::Sprite* button : listButtons) {
        button->setVisible(false);
        button->run(eng::act::moveTo(kListButtonsLeave, kListButtonsLeaveTo));
    }
    for (int list = 0; list < kLists; ++list) listButtonBoxes[list] = listButtons[list]->boundingBox();
    slideBar->setVisible(false);
}
