#pragma once

#include "canvas.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

namespace make_assets {

// Writes short texts (file names, notes) on pictures: white letters with a dark rim, so they
// read on any colour, as large as fits a box.
class LabelWriter {
public:
    explicit LabelWriter(std::filesystem::path fontFile);
    ~LabelWriter();
    LabelWriter(const LabelWriter&) = delete;
    LabelWriter& operator=(const LabelWriter&) = delete;

    // Writes `text` centred in `box`, at most `maxSize` pixels high: on one line, or broken in
    // two or three after a '_' or before a '.' when that is larger, or turned to read upwards in a tall,
    // narrow box. Returns false when it does not fit at a readable size (nothing is written then).
    bool write(Canvas& canvas, std::string_view text, Box box, int maxSize);

private:
    struct Layout {
        int size = 0;
        bool turned = false;
        std::vector<std::string> lines;
    };

    TTF_Font* font(int size, int outline);
    static int rimFor(int size) { return size >= 20 ? 2 : 1; }
    // The largest size from maxSize down at which `lines` fit `width` x `height`, or 0.
    int fittingSize(const std::vector<std::string>& lines, float width, float height, int maxSize);
    Layout bestLayout(std::string_view text, Box box, int maxSize);
    SurfacePtr renderLine(const std::string& line, int size, bool turned);

    std::filesystem::path fontFile_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

}  // namespace make_assets
