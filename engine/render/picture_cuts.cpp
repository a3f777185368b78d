/*
 * Turns tab-separated text into a map from picture name to cut, which callers then query by exact
 * name. Reading a file only loads its bytes and passes them to the parser, which checks each line
 * on its own, so one bad line costs just that entry. When a name repeats, the last good line wins.
 */
#include "engine/render/picture_cuts.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Empty fields are kept, so a trailing tab adds one and changes the count. The views point into
// the caller's text.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// The whole field must be a number: "12px", " 12" and an empty field all fail.
bool number(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

PictureCuts PictureCuts::parse(std::string_view text) {
    PictureCuts table;
    bool header = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and a last line lacking a newline would
        // loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The exchange runs first, so the first line is dropped even when blank.
        if (std::exchange(header, false) || line.empty()) continue;
        const auto fields = fieldsOf(line);
        int v[6] = {};
        bool ok = fields.size() == 7 && !fields[0].empty();
        for (std::size_t i = 0; ok && i < 6; ++i) ok = number(fields[i + 1], v[i]);
        const int fullW = v[0], fullH = v[1], left = v[2], top = v[3], w = v[4], h = v[5];
        // With a full width of 100 and a cut 60 wide, left may be at most 40.
        ok = ok && w > 0 && h > 0 && left >= 0 && top >= 0 && left <= fullW - w && top <= fullH - h;
        if (!ok) {
            ++table.badLines_;
            continue;
        }
        // The table counts from the top; pictures are placed from the bottom.
        table.cuts_[std::string(fields[0])] =
            PictureCut{Size{static_cast<float>(fullW), static_cast<float>(fullH)},
                       Rect{{static_cast<float>(left), static_cast<float>(fullH - top - h)},
                            {static_cast<float>(w), static_cast<float>(h)}}};
    }
    return table;
}

PictureCuts PictureCuts::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parse(text);
}

// The pointer is into this table's map, so it must not outlive the table.
const PictureCut* PictureCuts::find(std::string_view picture) const {
    const auto it = cuts_.find(picture);
    return it == cuts_.end() ? nullptr : &it->second;
}

}  // namespace eng
