// Writes the game's activity table as JSON, for what lives outside the C++ build (the browser
// test): `pellavo_activity_table OUT.json`.
#include <cstdio>
#include <string>
#include <string_view>

#include "scenes/activities.h"

namespace {

// The table's strings are file and scene names: no quote, backslash or control character.
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Nine digits keep every float as it is.
std::string number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", x);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pellavo_activity_table OUT.json\n");
        return 2;
    }
    std::string json = "[\n";
    bool first = true;
    for (const ActivityDef& a : activities()) {
        json += first ? "" : ",\n";
        first = false;
        json += "  {\"scene\": " + quoted(a.sceneName) + ", \"folder\": " + quoted(a.folder) +
                ", \"playthrough\": " + quoted(a.playthrough) + ", \"pickerPicture\": " + quoted(a.pickerPicture) +
                ", \"pickerPlace\": [" + number(a.pickerPlace.x) + ", " + number(a.pickerPlace.y) +
                "], \"growAfter\": " + number(a.growAfter) +
                ", \"assets\": [";
        for (std::size_t i = 0; i < a.assets.size(); ++i) json += (i ? ", " : "") + quoted(a.assets[i]);
        json += "]}";
    }
    json += "\n]\n";
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out || std::fputs(json.c_str(), out) < 0 || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
