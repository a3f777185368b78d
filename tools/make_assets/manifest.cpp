/*
 * Turns tab-separated manifest text into checked entries, collecting messages for bad lines
 * instead of stopping at the first. The text is cut into lines and each line into fields, which
 * are tested in order until one fails, so a data line yields an entry or one message. Only a wrong
 * header ends parsing early. Fields are views into the text, while entries and messages own their
 * strings and outlive it. Good lines are kept even when others fail, so callers have to look at
 * the errors before using the entries.
 */
#include "manifest.h"

#include "shapes.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace make_assets {

namespace {

// The column order is that of fields[0] to fields[6] in parseLine, and a manifest's first line
// must equal this exactly.
constexpr std::string_view kHeader = "file\tkind\twidth\theight\tshape\tcolour\tnote";
// The message in parseLine spells out 4096 as text, so change both together.
constexpr int kMaxSide = 4096;

// Empty fields are kept, so there is one field more than there are tabs: "a", two tabs and "b"
// give "a", an empty field and "b", and a closing tab gives an empty last field.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::optional<Kind> kindFromName(std::string_view name) {
    if (name == "picture") return Kind::Picture;
    if (name == "sound") return Kind::Sound;
    if (name == "particles") return Kind::Particles;
    if (name == "font") return Kind::Font;
    return std::nullopt;
}

// Extensions are matched exactly: ".PNG" and ".png" are both pictures, ".Mp3" is nothing.
std::optional<Kind> kindFromExtension(std::string_view file) {
    if (endsWith(file, ".png") || endsWith(file, ".PNG") || endsWith(file, ".jpg")) return Kind::Picture;
    if (endsWith(file, ".mp3")) return Kind::Sound;
    if (endsWith(file, ".plist")) return Kind::Particles;
    if (endsWith(file, ".otf") || endsWith(file, ".ttf")) return Kind::Font;
    return std::nullopt;
}

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12px" is refused along with "", "0" and "4097".
    // One too large for int is caught through `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
        return std::nullopt;
    return value;
}

// Checks one data line; returns the entry or adds a message to `errors`.
std::optional<Entry> parseLine(std::string_view line, int number, std::string_view source,
                               std::vector<std::string>& errors) {
    auto fail = [&](const std::string& what) {
        errors.push_back(std::string(source) + ":" + std::to_string(number) + ": " + what);
        return std::nullopt;
    };
    const auto fields = splitTabs(line);
    if (fields.size() != 7)
        return fail("expected 7 tab-separated columns, found " + std::to_string(fields.size()));

    Entry entry;
    entry.line = number;
    entry.file = std::string(fields[0]);
    if (entry.file.empty()) return fail("empty file name");
    // The name is joined onto the pack and source folders, so it has to be a bare file name.
    if (entry.file.find('/') != std::string::npos) return fail("file name \"" + entry.file + "\" has a folder");

    const auto kind = kindFromName(fields[1]);
    if (!kind) return fail("unknown kind \"" + std::string(fields[1]) + "\"");
    // An unknown extension gives nullopt, which differs from the kind just read, so it is reported
    // here too.
    if (kindFromExtension(entry.file) != kind)
        return fail("kind \"" + std::string(fields[1]) + "\" does not fit the extension of \"" + entry.file + "\"");
    entry.kind = *kind;

    if (entry.kind == Kind::Picture) {
        const auto width = parseSide(fields[2]);
        const auto height = parseSide(fields[3]);
        if (!width || !height) return fail("picture \"" + entry.file + "\" needs a width and height from 1 to 4096");
        if (!isKnownShape(fields[4])) return fail("unknown shape \"" + std::string(fields[4]) + "\"");
        entry.width = *width;
        entry.height = *height;
        entry.shape = std::string(fields[4]);
    } else if (!fields[2].empty() || !fields[3].empty() || !fields[4].empty()) {
        // A sound, particle or font line still needs the tabs of these three columns, with nothing
        // between them.
        return fail("width, height and shape are for pictures only (\"" + entry.file + "\")");
    }

    const auto colour = parseColour(fields[5]);
    if (!colour) return fail("colour \"" + std::string(fields[5]) + "\" is not #rrggbb or #rrggbbaa");
    entry.colour = *colour;
    entry.note = std::string(fields[6]);
    return entry;
}

}  // namespace

Manifest parseManifest(std::string_view text, std::string_view source) {
    Manifest manifest;
    std::set<std::string, std::less<>> seen;
    int number = 0;
    bool headerSeen = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so messages give the number an editor shows.
        ++number;
        // Accepts Windows line ends. Without this the header would not match and each note would
        // keep its "\r".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!headerSeen) {
            headerSeen = true;
            if (line != kHeader) {
                manifest.errors.push_back(std::string(source) + ":1: the header must be \"file, kind, width, "
                                          "height, shape, colour, note\" separated by tabs");
                return manifest;
            }
            continue;
        }
        if (line.empty()) continue;
        auto entry = parseLine(line, number, source, manifest.errors);
        if (!entry) continue;
        // Only lines that passed parseLine enter `seen`, so a name on a rejected line does not
        // turn a later good line into a duplicate. Of two good lines the first is kept.
        if (!seen.insert(entry->file).second) {
            manifest.errors.push_back(std::string(source) + ":" + std::to_string(number) + ": \"" + entry->file +
                                      "\" is listed twice");
            continue;
        }
        manifest.entries.push_back(std::move(*entry));
    }
    if (!headerSeen) manifest.errors.push_back(std::string(source) + ": empty manifest");
    return manifest;
}

Manifest readManifest(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Manifest manifest;
        manifest.errors.push_back(path.string() + ": cannot be read");
        return manifest;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseManifest(text.str(), path.filename().string());
}

}  // namespace make_assets
