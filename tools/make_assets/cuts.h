#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace make_assets {

// The pack's table of pictures cut down to the box of their visible pixels, beside the pictures:
// trim.tsv. The game draws each cut picture at its place inside the full size, which stays the
// size it sees.
inline constexpr const char* kCutsFile = "trim.tsv";

// A picture cut out of its full size: the full size, and the cut's own size and top-left corner
// inside it, in pixels from the full picture's top-left corner.
struct Cut {
    int fullWidth = 0, fullHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Cut&, const Cut&) = default;
};

// Writes the table, one line a cut picture in the given order; "" when done, else the problem.
std::string writeCuts(const std::filesystem::path& file, const std::vector<std::pair<std::string, Cut>>& cuts);

struct CutTable {
    std::map<std::string, Cut> cuts;
    std::string error;  // the first bad line; "" when the table reads (or is not there)
};
// Reads the table; a folder without one has no cut pictures.
CutTable readCuts(const std::filesystem::path& file);

}  // namespace make_assets
