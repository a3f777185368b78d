#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"
#include "scenes/frame/activity_exits.h"

namespace eng {
class Director;
class Scene;
}  // namespace eng

// One activity the picker offers: its picture there and the scene it leads to. This table is
// the one list of the activities: the picker, the loading screen, the monkey, the tests, the
// benchmarks, the asset sweep and the browser test (through activities.json, which the build
// writes from it) read it. The art generator draws a module of tools/art/pictures/ for each
// row's folder; `ActivitiesTable.*` checks that the modules and the rows agree, and that no
// row's files claim a picker picture.
struct ActivityDef {
    std::string_view sceneName;
    // Its folder under scenes/, which is also the name of its drawings' module in tools/art/.
    std::string_view folder;
    // Its scripted playthrough in demo/, which plays it to its completion panel.
    std::string_view playthrough;
    // Makes the activity's scene, leading out through `exits`.
    std::unique_ptr<eng::Scene> (*create)(eng::Director& director, const ActivityExits& exits);
    // The picker's picture; it stands on `pickerPlace` (the middle of its bottom edge) and grows
    // from nothing, starting `growAfter` seconds after the picker is built.
    std::string_view pickerPicture;
    eng::Vec2 pickerPlace;
    double growAfter;
    // What the activity shows and plays beyond the frame every activity shares (asset names,
    // or prefixes ending in '*'); loaded while the loading screen is up.
    std::span<const std::string_view> assets;
};

// Every activity, in the picker's order; the value stored in "character" is the index.
std::span<const ActivityDef> activities();

// How much of activity `index`'s own files has arrived, 0 to 1: they come in a pack of their
// own where the platform fetches the game in parts (a web page), and are there from the start
// elsewhere. An index outside the table has nothing to wait for.
double activityArrived(eng::Director& director, int index);

// Starts loading what activity `index` needs, its frame's files included (its own only once
// they have arrived); an index outside the table loads nothing.
void preloadActivity(eng::Director& director, int index);
