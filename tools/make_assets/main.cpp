// pellavo_make_assets: puts the asset pack together from assets/manifest.tsv. Pictures come
// rendered from their SVG sources (tools/make_assets.sh renders them), each PNG recompressed by
// optipng, and are recorded with the hashes of source and result; particle files and fonts are
// written here; the sounds, made apart by tools/make_sounds.sh with their own record, are copied in. With --check it instead tells
// whether a made pack still matches the manifest and its sources.

#define SDL_MAIN_HANDLED
#include "check_pack.h"
#include "cuts.h"
#include "fonts.h"
#include "manifest.h"
#include "particles.h"
#include "pictures.h"
#include "png_shrink.h"
#include "sounds.h"
#include "source_record.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace make_assets;

// parseOptions enforces what this text promises, so a flag changed in one has to be changed in the
// other.
constexpr std::string_view kUsage =
    "usage: pellavo_make_assets --manifest FILE --out DIR --rendered DIR --art DIR --sounds DIR\n"
    "                           --record FILE [--font-dir DIR]\n"
    "       pellavo_make_assets --manifest FILE --check DIR [--record FILE]...\n"
    "  --manifest FILE  the asset manifest (assets/manifest.tsv)\n"
    "  --out DIR        where the pack is written (pictures, particle files, fonts)\n"
    "  --rendered DIR   the pictures rendered from their SVG sources, each named after its file + \".png\"\n"
    "  --art DIR        the SVG sources (assets/art), each named after its file + \".svg\"\n"
    "  --record FILE    the made-from record (assets/made_from.tsv): written when making, compared\n"
    "                   with the sources and the pack when checking; its paths are relative to its folder\n"
    "                   when checking and to the folder holding --art when making\n"
    "  --sounds DIR     the sounds as tools/make_sounds.sh made them, the MP3 files the manifest names\n"
    "  --font-dir DIR   the DejaVu fonts (default /usr/share/fonts/truetype/dejavu)\n"
    "  --check DIR      only compare the pack in DIR with the manifest (and the records: the pictures'\n"
    "                   and the sounds' (assets/sounds_made_from.tsv), each --record once)\n";

// An empty path means the flag was not given. Whether `check` is empty picks the mode: run
// compares a pack when it is set and makes one otherwise.
struct Options {
    fs::path manifest, out, rendered, art, sounds, check;
    // A list because checking accepts several records, while making insists on exactly one and
    // writes to it.
    std::vector<fs::path> records;
    fs::path fontDir = "/usr/share/fonts/truetype/dejavu";
    bool help = false;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Handled before the value test because it is the only flag without a value. Returning at
        // once also skips the tests for required flags, so main has to look at `help` before it
        // runs anything.
        if (flag == "--help") {
            options.help = true;
            return options;
        }
        if (i + 1 >= argc) {
            std::cerr << "pellavo_make_assets: " << flag << " needs a value\n";
            return std::nullopt;
        }
        // The increment steps over the value, so the next round starts at a flag. Giving a flag
        // twice keeps the last value, except for --record, which collects them all.
        const fs::path value = argv[++i];
        if (flag == "--manifest") options.manifest = value;
        else if (flag == "--out") options.out = value;
        else if (flag == "--rendered") options.rendered = value;
        else if (flag == "--art") options.art = value;
        else if (flag == "--record") options.records.push_back(value);
        else if (flag == "--sounds") options.sounds = value;
        else if (flag == "--font-dir") options.fontDir = value;
        else if (flag == "--check") options.check = value;
        else {
            std::cerr << "pellavo_make_assets: unknown flag " << flag << "\n";
            return std::nullopt;
        }
    }
    if (options.manifest.empty()) {
        std::cerr << "pellavo_make_assets: --manifest is required\n";
        return std::nullopt;
    }
    // Applies to making only. With --check the making flags are accepted but run does not use
    // them, and the number of records is free, none included.
    if (options.check.empty() && (options.out.empty() || options.rendered.empty() || options.art.empty() ||
                                  options.sounds.empty() || options.records.size() != 1)) {
        std::cerr << "pellavo_make_assets: --out, --rendered, --art, --sounds and one --record are required "
                     "to make a pack\n";
        return std::nullopt;
    }
    return options;
}

std::string writeText(const fs::path& path, const std::string& text) {
    // Binary mode keeps "\n" as one byte on platforms that would otherwise translate it.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out ? std::string() : "cannot write " + path.string();
}

// The error_code form turns a missing sound into a message for its entry instead of an exception
// that ends the run. Overwriting lets a pack be remade in the same folder.
std::string copyInto(const fs::path& from, const fs::path& folder) {
    std::error_code error;
    fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, error);
    return error ? "cannot copy " + from.string() + ": " + error.message() : std::string();
}

// Notes which source a pack file was made from, with both hashes, for the staleness check.
std::string recordMade(const std::string& file, const fs::path& source, const fs::path& sourcesRoot,
                       const fs::path& pack, std::vector<MadeFrom>& record) {
    // Call this after the last step that changes the pack file: the hash covers the bytes as they
    // are now, and a later change would make the record disagree with the pack.
    const auto sourceHash = hashOfFile(source);
    const auto packHash = hashOfFile(pack / file);
    if (!sourceHash) return "cannot read its source " + source.string();
    if (!packHash) return "cannot read the made file";
    // With --art assets/art the root is assets, so the source of cup.png is noted as
    // art/cup.png.svg, with forward slashes on each platform.
    record.push_back({file, fs::relative(source, sourcesRoot).generic_string(), *sourceHash, *packHash});
    return {};
}

// The four kinds count entries tried, failed ones included. `failed` also counts trouble with the
// cuts file, the font licence and the record, so it can exceed the number of bad entries.
struct Counts {
    int pictures = 0, sounds = 0, particles = 0, fonts = 0, failed = 0;
};

// Prints the problems on stderr under the pack's path and turns the outcome into an exit status: 1
// if checkPack found any, 0 if none.
int check(const std::vector<Entry>& entries, const fs::path& pack, const std::vector<fs::path>& records) {
    const auto problems = checkPack(entries, pack, records);
    for (const auto& problem : problems) std::cerr << pack.string() << "/" << problem << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problems; tools/make_assets.sh remakes the pictures, tools/make_sounds.sh the sounds\n";
        return 1;
    }
    std::cout << "the pack matches the manifest (" << entries.size() << " files)\n";
    return 0;
}

int run(const Options& options) {
    const Manifest manifest = readManifest(options.manifest);
    for (const auto& error : manifest.errors) std::cerr << error << "\n";
    // One bad manifest line stops both modes here, before the output folder is touched.
    if (!manifest.errors.empty()) return 1;
    if (!options.check.empty()) return check(manifest.entries, options.check, options.records);

    std::error_code error;
    fs::create_directories(options.out, error);
    // Tests for the folder itself rather than `error`, so one that was there already is as good as
    // a new one.
    if (!fs::is_directory(options.out)) {
        std::cerr << "pellavo_make_assets: cannot make " << options.out << "\n";
        return 1;
    }

    Counts counts;
    std::vector<std::pair<std::string, std::string>> fonts;
    std::vector<MadeFrom> record;
    std::vector<std::pair<std::string, Cut>> cuts;
    // Record paths are relative to this folder when making but to the record's own folder when
    // checking, so the record has to lie beside the art folder for the two to agree.
    const fs::path sourcesRoot = options.art.parent_path();
    for (const Entry& entry : manifest.entries) {
        std::string problem;
        switch (entry.kind) {
            case Kind::Picture: {
                // The rendered name keeps the original extension: bg.jpg is read from bg.jpg.png.
                const Imported imported = importPicture(entry, options.rendered / (entry.file + ".png"), options.out);
                problem = imported.problem;
                if (imported.cut) cuts.emplace_back(entry.file, *imported.cut);
                // The pictures go over the web before the first screen: each PNG is packed tight.
                if (problem.empty() && entry.file.ends_with(".png")) problem = shrinkPng(options.out / entry.file);
                // Each step runs only while `problem` is still empty. The check comes after
                // shrinking so that it sees the final file, and it gets a null cut for a picture
                // that was not cut.
                if (problem.empty())
                    problem = pictureProblem(entry, options.out / entry.file, imported.cut ? &*imported.cut : nullptr);
                if (problem.empty()) problem = recordMade(entry.file, options.art / (entry.file + ".svg"), sourcesRoot,
                                                          options.out, record);
                ++counts.pictures;
                break;
            }
            case Kind::Sound:
                problem = copyInto(options.sounds / entry.file, options.out);
                if (!problem.empty()) problem += " (tools/make_sounds.sh makes it)";
                else problem = soundProblem(entry, options.out / entry.file);
                ++counts.sounds;
                break;
            case Kind::Particles:
                problem = writeText(options.out / entry.file, particlePlist(entry.file, entry.colour));
                ++counts.particles;
                break;
            case Kind::Font:
                problem = copyFont(entry.file, options.fontDir, options.out);
                fonts.emplace_back(entry.file, std::string(dejaVuFileFor(entry.file)));
                ++counts.fonts;
                break;
        }
        // A failed entry is printed and counted but does not end the loop, so one run can report
        // several.
        if (!problem.empty()) {
            std::cerr << entry.file << ": " << problem << "\n";
            ++counts.failed;
        }
    }
    if (const auto problem = writeCuts(options.out / kCutsFile, cuts); !problem.empty()) {
        std::cerr << problem << "\n";
        ++counts.failed;
    }
    if (!fonts.empty()) {
        if (const auto problem = writeFontLicence(fonts, options.out); !problem.empty()) {
            std::cerr << problem << "\n";
            ++counts.failed;
        }
    }
    // After a failure the record on disk is left untouched, so it does not describe a pack that
    // was only partly made.
    if (counts.failed == 0) {
        if (const auto problem = writeRecord(options.records.front(), record); !problem.empty()) {
            std::cerr << problem << "\n";
            ++counts.failed;
        }
    }
    std::cout << "pictures " << counts.pictures << " (" << cuts.size() << " cut to what they show), sounds " << counts.sounds << ", particle files "
              << counts.particles << ", fonts " << counts.fonts << "; failed " << counts.failed << "\n";
    return counts.failed == 0 ? 0 : 1;
}

}  // namespace

// Exit status is 0 for success or --help, 1 for a failed start, making or check, and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options || options->help) {
        (options ? std::cout : std::cerr) << kUsage;
        return options ? 0 : 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "pellavo_make_assets: SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (const auto problem = openDecoder(); !problem.empty()) {
        std::cerr << "pellavo_make_assets: " << problem << "\n";
        return 1;
    }
    // The status is held until the decoder and the libraries are shut down, in the reverse order
    // of their start and after their last use inside run.
    const int status = run(*options);
    closeDecoder();
    IMG_Quit();
    TTF_Quit();
    return status;
}
