#include "scenes/activities.h"

#include <array>

#include "scenes/choice/play4.h"
#include "scenes/cleaning/play5.h"
#include "scenes/snack/selection2.h"
#include "scenes/tickets/play1.h"
#include "scenes/torch/play6.h"

namespace {

const std::array<ActivityDef, kActivityCount> kActivities{{
    {.sceneName = "Selection2", .create = &Selection2::createScene,
     .pickerPicture = "s1_btn1.png", .pickerPlace = {318, 400}, .growAfter = 0.0},  // snack counter
    {.sceneName = "Play5", .create = &Play5::createScene,
     .pickerPicture = "s1_btn2.png", .pickerPlace = {828, 370}, .growAfter = 1.0},  // cleaning, seat repair
    {.sceneName = "Play6", .create = &Play6::createScene,
     .pickerPicture = "s1_btn3.png", .pickerPlace = {868, 170}, .growAfter = 1.5},  // torch repair
    {.sceneName = "Play4", .create = &Play4::createScene,
     .pickerPicture = "s1_btn4.png", .pickerPlace = {248, 60}, .growAfter = 2.0},   // picture choice
    {.sceneName = "Play1", .create = &Play1::createScene,
     .pickerPicture = "s1_btn5.png", .pickerPlace = {698, 5}, .growAfter = 2.5},    // ticket printing
}};

}  // namespace

std::span<const ActivityDef> activities() { return kActivities; }
