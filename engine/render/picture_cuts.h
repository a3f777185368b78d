#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

// Where a picture cut down to what it shows sits in its full size.
struct PictureCut {
    Size full;
    Rect shown;  // the pixels the file holds, inside `full` (origin bottom-left)
};

// The asset folder's table of cut pictures (one line a picture: name, full width and height,
// the cut's left and top edge and its width and height, in pixels from the full picture's
// top-left corner; its header line first). Pictures it does not name are whole, and so is a
// picture whose line is wrong: sizes beyond what a picture may have, a cut reaching out of its
// full size, a name given twice.
class PictureCuts {
public:
    // The name of the table in an asset folder, and its first line.
    static constexpr std::string_view kFileName = "trim.tsv";
    static constexpr std::string_view kHeader = "file\tfull_width\tfull_height\tleft\ttop\twidth\theight";
    // Far more than a pack's every picture needs; a larger file is not read.
    static constexpr std::uint64_t kLargestFileBytes = 1024 * 1024;

    PictureCuts() = default;
    // The table in `text`, or nothing when it cannot be trusted at all (empty, without its
    // header, holding no line past it, or cut short), with `problem` saying why.
    static std::optional<PictureCuts> parse(std::string_view text, std::string& problem);
    // The table at `file`, read only when it is a regular file of at most kLargestFileBytes;
    // nothing when it cannot be read or trusted, with `problem` saying why.
    static std::optional<PictureCuts> read(const std::filesystem::path& file, std::string& problem);

    const PictureCut* find(std::string_view picture) const;
    std::size_t size() const { return cuts_.size(); }
    // One line for each line of the table that was not taken, saying why ("line 4: ...").
    const std::vector<std::string>& refusedLines() const { return refused_; }

private:
    std::map<std::string, PictureCut, std::less<>> cuts_;
    std::vector<std::string> refused_;
};

}  // namespace eng
