#include "scenes/activities.h"

#include "engine/core/asset_packs.h"
#include "engine/scene/director.h"

#include "scenes/choice/picture_board.h"
#include "scenes/preload.h"
#include "scenes/cleaning/cleaning_hall.h"
#include "scenes/snack/snack_counter.h"
#include "scenes/tickets/ticket_desk.h"
#include "scenes/torch/torch_repair.h"

namespace {

// The completion panel, its home button, the ending sparkles and the sounds every activity plays.
constexpr std::string_view kFrameAssets[] = {"c_*", "h_home.png", "p_done.plist", "p_final_scene.plist",
                                            "m_click.mp3", "m_done.mp3", "m_scene_done.mp3", "m_sparking.mp3",
                                            "m_coin.mp3", "m_random_*"};

// Each activity's own sounds are among its files; a sound the menus play too (the picker's
// greeting) is not, so that it comes with them.
constexpr std::string_view kSnackAssets[] = {"s2_*", "p2_*", "p3_*", "h_home.PNG", "p_ice_cream.plist", "p_milk.plist",
                                             "m_mixer.mp3", "m_pouring.mp3", "m_suger.mp3", "m_printer.mp3"};
// Names a few p1_ files singly, although the ticket list takes all of p1_*: each list has to be
// complete by itself, because preloadActivity loads only one activity's list besides the shared
// one.
constexpr std::string_view kCleaningAssets[] = {"p5_*", "p1_mud.png", "p1_viper.png", "p1_water*", "arrow.png",
                                                "m_brush.mp3", "m_towel.mp3"};
constexpr std::string_view kTorchAssets[] = {"p6_*", "m_stop.mp3"};
constexpr std::string_view kPictureBoardAssets[] = {"p4_*"};
// The p4_chr_* pictures also fall under the picture board's p4_*, and m_printer.mp3 is in the
// snack list as well.
constexpr std::string_view kTicketAssets[] = {"p1_*", "p4_chr_*", "m_error.mp3", "m_thank*", "m_printer.mp3"};

constexpr ActivityDef kActivities[] = {
    {.sceneName = "SnackCounter", .folder = "snack", .playthrough = "04_snack_counter.txt",
     .create = &SnackCounter::createScene,
     .pickerPicture = "s1_btn1.png", .pickerPlace = {318, 400}, .growAfter = 0.0, .assets = kSnackAssets},  // snack counter
    {.sceneName = "CleaningHall", .folder = "cleaning", .playthrough = "05_cleaning.txt",
     .create = &CleaningHall::createScene,
     .pickerPicture = "s1_btn2.png", .pickerPlace = {828, 370}, .growAfter = 1.0, .assets = kCleaningAssets},  // cleaning, seat repair
    {.sceneName = "TorchRepair", .folder = "torch", .playthrough = "06_torch.txt",
     .create = &TorchRepair::createScene,
     .pickerPicture = "s1_btn3.png", .pickerPlace = {868, 170}, .growAfter = 1.5, .assets = kTorchAssets},  // torch repair
    {.sceneName = "PictureBoard", .folder = "choice", .playthrough = "03_picture_choice.txt",
     .create = &PictureBoard::createScene,
     .pickerPicture = "s1_btn4.png", .pickerPlace = {248, 60}, .growAfter = 2.0, .assets = kPictureBoardAssets},  // picture choice
    {.sceneName = "TicketDesk", .folder = "tickets", .playthrough = "07_tickets.txt",
     .create = &TicketDesk::createScene,
     .pickerPicture = "s1_btn5.png", .pickerPlace = {698, 5}, .growAfter = 2.5, .assets = kTicketAssets},  // ticket printing
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const ActivityDef> activities() { return kActivities; }

// An index outside the table gives 1, and so does a game without asset packs, so that a caller
// waiting for 1 is not held up for ever. The negative test comes before the cast, which would turn
// -1 into a huge number.
double activityArrived(eng::Director& director, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kActivities)) return 1;
    eng::AssetPacks* packs = director.services().packs;
    return packs ? packs->arrived(kActivities[static_cast<std::size_t>(index)].folder) : 1;
}

void preloadActivity(eng::Director& director, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(kActivities)) return;
    // Files still on their way (a pack not in yet) are not asked for: they would be missing.
    // The loading screen asks again once they are in.
    if (activityArrived(director, index) >= 1) preloadAssets(director, kActivities[static_cast<std::size_t>(index)].assets);
    preloadAssets(director, kFrameAssets);
}
