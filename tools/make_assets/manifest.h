#pragma once

#include "colour.h"

#include <filesystem>
#include <string>
#include <vector>

namespace make_assets {

enum class Kind { Picture, Sound, Particles, Font };

// One line of assets/manifest.tsv.
struct Entry {
    int line = 0;
    std::string file;
    Kind kind = Kind::Picture;
    int width = 0;   // pictures only
    int height = 0;  // pictures only
    std::string shape;  // pictures only
    Rgba colour;
    std::string note;
};

struct Manifest {
    std::vector<Entry> entries;
    std::vector<std::string> errors;  // "manifest.tsv:12: ..." one per bad line
};

// Reads and checks the manifest: the header, seven tab-separated columns per line, a kind that
// fits the file's extension, sizes and a known shape for pictures, a colour, no file twice.
Manifest readManifest(const std::filesystem::path& path);

// The same checks on text already in memory; `source` names it in the messages.
Manifest parseManifest(std::string_view text, std::string_view source);

}  // namespace make_assets
