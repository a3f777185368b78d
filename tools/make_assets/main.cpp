// pellavo_make_assets: makes the placeholder asset pack from assets/manifest.tsv.
// Pictures, particle files and fonts go straight into the pack; sounds are written as WAV
// files for tools/make_assets.sh to encode into MP3 with lame. With --check it instead tells
// whether a made pack still matches the manifest.

#define SDL_MAIN_HANDLED
#include "check_pack.h"
#include "fonts.h"
#include "manifest.h"
#include "name_label.h"
#include "particles.h"
#include "pictures.h"
#include "tones.h"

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

constexpr std::string_view kUsage =
    "usage: pellavo_make_assets --manifest FILE --out DIR --wav-dir DIR [--font-dir DIR]\n"
    "       pellavo_make_assets --manifest FILE --check DIR\n"
    "  --manifest FILE  the asset manifest (assets/manifest.tsv)\n"
    "  --out DIR        where the pack is written (pictures, particle files, fonts)\n"
    "  --wav-dir DIR    where the sounds are written as WAV, one per MP3 the manifest names\n"
    "  --font-dir DIR   the DejaVu fonts (default /usr/share/fonts/truetype/dejavu)\n"
    "  --check DIR      only compare the pack in DIR with the manifest\n";

struct Options {
    fs::path manifest, out, wavDir, check;
    fs::path fontDir = "/usr/share/fonts/truetype/dejavu";
    bool help = false;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help") {
            options.help = true;
            return options;
        }
        if (i + 1 >= argc) {
            std::cerr << "pellavo_make_assets: " << flag << " needs a value\n";
            return std::nullopt;
        }
        const fs::path value = argv[++i];
        if (flag == "--manifest") options.manifest = value;
        else if (flag == "--out") options.out = value;
        else if (flag == "--wav-dir") options.wavDir = value;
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
    if (options.check.empty() && (options.out.empty() || options.wavDir.empty())) {
        std::cerr << "pellavo_make_assets: --out and --wav-dir are required to make a pack\n";
        return std::nullopt;
    }
    return options;
}

std::string writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out ? std::string() : "cannot write " + path.string();
}

// "m_click.mp3" -> "m_click.wav"
fs::path wavName(const std::string& mp3) { return fs::path(mp3).replace_extension(".wav"); }

struct Counts {
    int pictures = 0, sounds = 0, particles = 0, fonts = 0, failed = 0;
};

int check(const std::vector<Entry>& entries, const fs::path& pack) {
    const auto problems = checkPack(entries, pack);
    for (const auto& problem : problems) std::cerr << pack.string() << "/" << problem << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problems; tools/make_assets.sh remakes the pack\n";
        return 1;
    }
    std::cout << "the pack matches the manifest (" << entries.size() << " files)\n";
    return 0;
}

int run(const Options& options) {
    const Manifest manifest = readManifest(options.manifest);
    for (const auto& error : manifest.errors) std::cerr << error << "\n";
    if (!manifest.errors.empty()) return 1;
    if (!options.check.empty()) return check(manifest.entries, options.check);

    std::error_code error;
    fs::create_directories(options.out, error);
    fs::create_directories(options.wavDir, error);
    if (!fs::is_directory(options.out) || !fs::is_directory(options.wavDir)) {
        std::cerr << "pellavo_make_assets: cannot make " << options.out << " or " << options.wavDir << "\n";
        return 1;
    }

    const fs::path labelFont = options.fontDir / "DejaVuSans-Bold.ttf";
    if (!fs::exists(labelFont)) {
        std::cerr << "pellavo_make_assets: no " << labelFont << " (install fonts-dejavu-core)\n";
        return 1;
    }
    LabelWriter labels(labelFont);

    Counts counts;
    int soundIndex = 0;
    std::vector<std::pair<std::string, std::string>> fonts;
    for (const Entry& entry : manifest.entries) {
        std::string problem;
        switch (entry.kind) {
            case Kind::Picture:
                problem = makePicture(entry, labels, options.out);
                ++counts.pictures;
                break;
            case Kind::Sound:
                problem = writeWav(options.wavDir / wavName(entry.file), synthesize(entry.file, soundIndex++));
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
        if (!problem.empty()) {
            std::cerr << entry.file << ": " << problem << "\n";
            ++counts.failed;
        }
    }
    if (!fonts.empty()) {
        if (const auto problem = writeFontLicence(fonts, options.out); !problem.empty()) {
            std::cerr << problem << "\n";
            ++counts.failed;
        }
    }
    std::cout << "pictures " << counts.pictures << ", sounds " << counts.sounds << " (as WAV), particle files "
              << counts.particles << ", fonts " << counts.fonts << "; failed " << counts.failed << "\n";
    return counts.failed == 0 ? 0 : 1;
}

}  // namespace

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
    const int status = run(*options);
    IMG_Quit();
    TTF_Quit();
    return status;
}
