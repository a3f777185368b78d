// One way through the house: the menus include the activity table, the table every activity,
// every activity the frame; the frame and the activities lead out only through the exits they
// are handed, and the app is handed its first screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/activities.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = PELLAVO_SOURCE_DIR;

struct Include {
    std::string file;  // from the source folder
    int line;
    std::string header;
};

// Every quoted include of the sources under `folder`.
std::vector<Include> includesUnder(const fs::path& folder) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            constexpr std::string_view kInclude = "#include \"";
            if (!text.starts_with(kInclude)) continue;
            const auto end = text.find('"', kInclude.size());
            out.push_back({fs::relative(entry.path(), kSource).string(), line,
                           text.substr(kInclude.size(), end - kInclude.size())});
        }
    }
    return out;
}

// Fails once for every include under `folder` of a header starting with `prefix`, except
// the headers `allowed`.
void expectNoInclude(const fs::path& folder, std::string_view prefix, const std::string& why,
                     const std::vector<std::string>& allowed = {}) {
    for (const Include& inc : includesUnder(folder)) {
        if (!inc.header.starts_with(prefix)) continue;
        if (std::find(allowed.begin(), allowed.end(), inc.header) != allowed.end()) continue;
        ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.header << ": " << why;
    }
}

TEST(House, TheFrameAndEveryActivityLeadOutOnlyThroughTheirExits) {
    const std::string why = "an activity leads home and to the picker through the ActivityExits it is handed";
    expectNoInclude("scenes/frame", "scenes/menu/", why);
    for (const ActivityDef& activity : activities())
        expectNoInclude(fs::path("scenes") / activity.folder, "scenes/menu/", why);
}

TEST(House, TheGameIncludesNothingOfTheAppAndTheAppNoScene) {
    for (const char* folder : {"scenes", "effects", "bridge"})
        expectNoInclude(folder, "app/", "the app sits on the game; what the game needs of the platform is in bridge/");
    expectNoInclude("app", "scenes/", "the app is handed its first screen (scenes/opening.h)", {"scenes/opening.h"});
}

}  // namespace
