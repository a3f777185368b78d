#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace eng {

// Where a picture cut down to what it shows sits in its full size.
struct PictureCut {
    Size full;
    Rect shown;  // the pixels the file holds, inside `full` (origin bottom-left)
};

// The asset folder's table of cut pictures (one line a picture: name, full width and height,
// the cut's left and top edge and its width and height, in pixels from the full picture's
// top-left corner; a header line first). Pictures it does not name are whole.
class PictureCuts {
public:
    // The name of the table in an asset folder.
    static constexpr std::string_view kFileName = "trim.tsv";

    PictureCuts() = default;
    // Reads the table from `text`; a line that is not a cut inside its picture is skipped and
    // counted.
    static PictureCuts parse(std::string_view text);
    // Reads the table at `file`; no file means no cut pictures.
    static PictureCuts read(const std::filesystem::path& file);

    const PictureCut* find(std::string_view picture) const;
    std::size_t size() const { return cuts_.size(); }
    std::size_t badLines() const { return badLines_; }

private:
    std::map<std::string, PictureCut, std::less<>> cuts_;
    std::size_t badLines_ = 0;
};

}  // namespace eng
