/*
 * Checks a pack folder against its manifest and gathers the problems as lines of text. The
 * folder's names are read first, then each entry is tested by its kind, sounds that pass go on
 * together to checkSounds, and leftover names are reported. Given records, it then looks for stale
 * files and for pictures and sounds that no record mentions. Most problems don't stop the run, but
 * an unreadable folder or record ends it early.
 */
#include "check_pack.h"

#include "cuts.h"
#include "pictures.h"
#include "sounds.h"
#include "source_record.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace make_assets {

namespace {

// Required only when the manifest has a font, but accepted in the pack either way.
constexpr std::string_view kLicenceFile = "FONTS-LICENSE.txt";

// Returns fewer bytes for a shorter file, and an empty string for one that can't be opened.
std::string head(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// An ID3 tag or an MPEG audio frame header (eleven set sync bits, layer III).
bool looksLikeMp3(const std::string& start) {
    if (start.size() < 4) return false;
    if (start.compare(0, 3, "ID3") == 0) return true;
    // Unsigned, because a signed char holding 0xFF would compare as -1.
    const auto b0 = static_cast<unsigned char>(start[0]), b1 = static_cast<unsigned char>(start[1]);
    // For example FF FB passes: FB & E0 is E0, and FB & 06 is 02, the layer III bits.
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x06) == 0x02;
}

// Returns "" when the file is fine, else a phrase to follow the file's name and a colon.
std::string problemWith(const Entry& entry, const std::filesystem::path& path, const CutTable& cuts) {
    switch (entry.kind) {
        case Kind::Picture: {
            // A picture without a row in the cut table is checked with a null cut.
            const auto cut = cuts.cuts.find(entry.file);
            return pictureProblem(entry, path, cut == cuts.cuts.end() ? nullptr : &cut->second);
        }
        case Kind::Sound:
            return looksLikeMp3(head(path, 4)) ? std::string() : "is not an MP3 file";
        case Kind::Particles: {
            const std::string start = head(path, 512);
            return start.starts_with("<?xml") && start.find("<plist") != std::string::npos
                       ? std::string()
                       : "is not a property list";
        }
        case Kind::Font: {
            // SDL_ttf must already be initialised, or the open fails for every font.
            TTF_Font* font = TTF_OpenFont(path.string().c_str(), 16);
            if (!font) return "does not open as a font: " + std::string(TTF_GetError());
            TTF_CloseFont(font);
            return {};
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> checkPack(const std::vector<Entry>& entries, const std::filesystem::path& pack,
                                   const std::vector<std::filesystem::path>& records) {
    std::vector<std::string> problems;
    std::error_code error;
    // Names are compared as strings, so a difference in case counts as missing even where the file
    // system ignores case.
    std::set<std::string> present;
    for (const auto& item : std::filesystem::directory_iterator(pack, error))
        present.insert(item.path().filename().string());
    // Going on with an incomplete listing would report files as missing that are there.
    if (error) return {pack.string() + ": " + error.message()};

    // Seeded with the two files that belong in a pack without being manifest entries, so they
    // aren't reported as extra.
    std::set<std::string> listed{std::string(kLicenceFile), kCutsFile};
    const CutTable cuts = readCuts(pack / kCutsFile);
    // The rows that did read are still used below.
    if (!cuts.error.empty()) problems.push_back(cuts.error);
    std::set<std::string> playable;  // sounds that are there and are MP3s
    bool anyFont = false;
    for (const Entry& entry : entries) {
        listed.insert(entry.file);
        anyFont = anyFont || entry.kind == Kind::Font;
        if (!present.contains(entry.file)) {
            problems.push_back(entry.file + ": missing from the pack");
            continue;
        }
        if (auto problem = problemWith(entry, pack / entry.file, cuts); !problem.empty())
            problems.push_back(entry.file + ": " + problem);
        else if (entry.kind == Kind::Sound)
            playable.insert(entry.file);
    }
    // Leaves out sounds already reported as missing or not MP3, and keeps the manifest's order.
    std::vector<Entry> sounds;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(sounds),
                 [&](const Entry& entry) { return playable.contains(entry.file); });
    for (auto& problem : checkSounds(sounds, pack)) problems.push_back(std::move(problem));
    if (anyFont && !present.contains(std::string(kLicenceFile)))
        problems.push_back(std::string(kLicenceFile) + ": missing from the pack");
    for (const auto& name : present)
        if (!listed.contains(name)) problems.push_back(name + ": in the pack but not in the manifest");
    if (records.empty()) return problems;

    // Every picture and sound is made from a source of ours; the records say from which, as it was.
    std::set<std::string> recorded;
    std::string names;
    for (const auto& record : records) {
        const Record made = readRecord(record);
        // Without this record's rows, files it covers would be reported below as having no source.
        if (!made.error.empty()) {
            problems.push_back(made.error);
            return problems;
        }
        for (const auto& row : made.rows) recorded.insert(row.file);
        for (auto& problem : staleFiles(made, record.parent_path(), pack)) problems.push_back(std::move(problem));
        // Joins the record names with " or " for the message below.
        names += (names.empty() ? "" : " or ") + record.filename().string();
    }
    // Fonts and particle files need no record.
    for (const Entry& entry : entries)
        if ((entry.kind == Kind::Picture || entry.kind == Kind::Sound) && !recorded.contains(entry.file))
            problems.push_back(entry.file + ": not made from a source (no line in " + names + ")");
    return problems;
}

}  // namespace make_assets
