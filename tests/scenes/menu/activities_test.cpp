#include <cstddef>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/activities.h"
#include "scenes/menu/activity_picker.h"
#include "tests/scenes/menu/menu_fixture.h"

namespace {

// The picker's picture of each activity leads, through the loading screen, to that activity.
TEST(ActivitiesTable, EachPickerPictureLeadsThroughLoadingToItsActivity) {
    const auto table = activities();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].sceneName));
        GameHarness h(screenOnly());
        h.director().runWithScene(ActivityPicker::createScene(h.director()));
        h.advance(table[i].growAfter + 1.1);
        const eng::Node* picture = h.nodeWithPicture(table[i].pickerPicture);
        ASSERT_NE(picture, nullptr);
        h.tap(centreOf(h.screenBox(*picture)));
        EXPECT_EQ(h.settings().getInt("character"), static_cast<int>(i));
        // The picker waits 1.0 s, the loading bar takes at most 3.3 s, each fade 0.8 s.
        h.advance(1.0 + 3.3 + 2 * 0.8 + 0.2);
        ASSERT_FALSE(h.sceneStarts.empty());
        EXPECT_EQ(lastStart(h).name, table[i].sceneName);
        EXPECT_EQ(h.sceneName(), table[i].sceneName);
    }
}

// Whether `pattern` of a file list (a name, or a prefix ending in '*') takes in `file`.
bool claims(std::string_view pattern, std::string_view file) {
    if (pattern.ends_with('*')) return file.starts_with(pattern.substr(0, pattern.size() - 1));
    return file == pattern;
}

// A line for every picker picture some activity's file list claims. Those files come with
// their activity (in its own pack on the web, fetched while the game runs), and the picker
// shows every picture before any activity's files have come.
std::vector<std::string> pickerPicturesClaimed(std::span<const ActivityDef> table) {
    std::vector<std::string> out;
    for (const ActivityDef& shown : table)
        for (const ActivityDef& owner : table)
            for (std::string_view pattern : owner.assets)
                if (claims(pattern, shown.pickerPicture))
                    out.push_back("the picker's picture " + std::string(shown.pickerPicture) + " (" +
                                  std::string(shown.sceneName) + ") is claimed by " + std::string(owner.sceneName) +
                                  "'s files (\"" + std::string(pattern) +
                                  "\"): the picker shows it before any activity's files have come, so it must be "
                                  "one no activity's list claims");
    return out;
}

TEST(ActivitiesTable, NoActivitysFilesClaimAPickerPicture) {
    for (const std::string& problem : pickerPicturesClaimed(activities())) ADD_FAILURE() << problem;
}

// The check itself, on a table where one activity's prefix takes in another's picker picture.
TEST(ActivitiesTable, APickerPictureClaimedByAnActivitysFilesIsNamed) {
    constexpr std::string_view kOwnFiles[] = {"t1_*"};
    constexpr std::string_view kGreedyFiles[] = {"q1_*", "s1_btn*"};
    const ActivityDef table[] = {
        {.sceneName = "Quiet", .folder = "quiet", .pickerPicture = "s1_btn1.png", .assets = kOwnFiles},
        {.sceneName = "Greedy", .folder = "greedy", .pickerPicture = "q1_btn.png", .assets = kGreedyFiles},
    };
    const std::vector<std::string> problems = pickerPicturesClaimed(table);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "the picker's picture s1_btn1.png (Quiet) is claimed by Greedy's files (\"s1_btn*\"): the picker shows "
              "it before any activity's files have come, so it must be one no activity's list claims");
    EXPECT_NE(problems[1].find("q1_btn.png (Greedy) is claimed by Greedy's files (\"q1_*\")"), std::string::npos);
}

// The art generator draws one module of tools/art/pictures/ for each activity, named after
// its folder, beside the menus' and the frame's: the two lists agree.
TEST(ActivitiesTable, EachActivityHasItsDrawingsModuleAndEachModuleItsActivity) {
    namespace fs = std::filesystem;
    const fs::path modules = fs::path(PELLAVO_SOURCE_DIR) / "tools" / "art" / "pictures";
    std::set<std::string> folders;
    for (const ActivityDef& a : activities()) {
        folders.emplace(a.folder);
        EXPECT_TRUE(fs::is_regular_file(modules / (std::string(a.folder) + ".py")))
            << a.sceneName << " has no drawings: tools/art/pictures/" << a.folder << ".py is missing";
    }
    const std::set<std::string> shared = {"__init__", "menus", "frame"};
    for (const auto& entry : fs::directory_iterator(modules)) {
        if (entry.path().extension() != ".py") continue;
        const std::string name = entry.path().stem().string();
        EXPECT_TRUE(shared.contains(name) || folders.contains(name))
            << "tools/art/pictures/" << name << ".py draws for no activity of the table (nor the menus or the frame)";
    }
}

}  // namespace
