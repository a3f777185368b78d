#include "engine/render/picture_cuts.h"

#include <charconv>
#include <cstdint>
#include <set>

#include "engine/files/regular_file.h"
#include "engine/render/picture_size.h"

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

// Each number is bounded before any two are added, so no sum can overflow.
bool number(std::string_view text, std::int64_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

constexpr std::int64_t kSide = kLargestPictureSide;

// Why the fields of one line are no cut inside their picture, or nothing when they are one.
std::optional<std::string> wrongIn(const std::vector<std::string_view>& fields, std::int64_t (&v)[6]) {
    if (fields.size() != 7) return "has " + std::to_string(fields.size()) + " fields, not 7";
    if (fields[0].empty()) return std::string("names no picture");
    static constexpr const char* kNames[] = {"full width", "full height", "left", "top", "width", "height"};
    for (std::size_t i = 0; i < 6; ++i)
        if (!number(fields[i + 1], v[i])) return std::string("its ") + kNames[i] + " is no whole number";
    const std::int64_t fullW = v[0], fullH = v[1], left = v[2], top = v[3], w = v[4], h = v[5];
    if (fullW < 1 || fullH < 1 || fullW > kSide || fullH > kSide)
        return "its full size " + std::to_string(fullW) + " x " + std::to_string(fullH) + " is not 1 to " +
               std::to_string(kSide) + " a side";
    const auto within = [](std::int64_t n, std::int64_t least) { return n >= least && n <= kSide; };
    if (!within(w, 1) || !within(h, 1) || !within(left, 0) || !within(top, 0) || left + w > fullW || top + h > fullH)
        return "its cut " + std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(left) + ", " +
               std::to_string(top) + " lies outside its full size";
    return std::nullopt;
}

}  // namespace

std::optional<PictureCuts> PictureCuts::parse(std::string_view text, std::string& problem) {
    if (text.empty()) {
        problem = "is empty";
        return std::nullopt;
    }
    // Every line the tool writes ends: one that does not was cut off, perhaps within a number.
    if (text.back() != '\n') {
        problem = "is cut short (its last line has no end)";
        return std::nullopt;
    }
    PictureCuts table;
    std::map<std::string, std::size_t, std::less<>> firstLine;  // every name seen, good or not
    std::set<std::string, std::less<>> doubted;
    std::size_t lineNumber = 0, lines = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (++lineNumber == 1) {
            // Without it, which number is which cannot be known.
            if (line != kHeader) {
                problem = "does not start with its header line";
                return std::nullopt;
            }
            continue;
        }
        if (line.empty()) continue;
        ++lines;
        const auto fields = fieldsOf(line);
        const std::string at = "line " + std::to_string(lineNumber);
        std::int64_t v[6] = {};
        auto wrong = wrongIn(fields, v);
        if (!fields[0].empty()) {
            const auto [seen, first] = firstLine.try_emplace(std::string(fields[0]), lineNumber);
            if (!first && !wrong) wrong = "names it again (first on line " + std::to_string(seen->second) + ")";
            if (!first || wrong) doubted.emplace(fields[0]);
        }
        if (wrong) {
            table.refused_.push_back(at + (fields[0].empty() ? "" : " (" + std::string(fields[0]) + ")") + ": " + *wrong);
            continue;
        }
        const std::int64_t fullH = v[1], left = v[2], top = v[3], w = v[4], h = v[5];
        // The table counts from the top; pictures are placed from the bottom.
        table.cuts_[std::string(fields[0])] =
            PictureCut{Size{static_cast<float>(v[0]), static_cast<float>(fullH)},
                       Rect{{static_cast<float>(left), static_cast<float>(fullH - top - h)},
                            {static_cast<float>(w), static_cast<float>(h)}}};
    }
    if (lines == 0) {
        problem = "holds its header and no cut";
        return std::nullopt;
    }
    // A picture any wrong or repeated line names is drawn as its file is: which line to
    // believe cannot be known.
    for (const std::string& name : doubted) table.cuts_.erase(name);
    return table;
}

std::optional<PictureCuts> PictureCuts::read(const std::filesystem::path& file, std::string& problem) {
    const auto opened = RegularFile::open(file, kLargestFileBytes, problem);
    if (!opened) return std::nullopt;
    const auto bytes = opened->readAll(problem);
    if (!bytes) return std::nullopt;
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), problem);
}

// The pointer is into this table's map, so it must not outlive the table.
const PictureCut* PictureCuts::find(std::string_view picture) const {
    const auto it = cuts_.find(picture);
    return it == cuts_.end() ? nullptr : &it->second;
}

}  // namespace eng
