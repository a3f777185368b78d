/*
 * Forwards each call to the page's C functions, copying the pack name into a zero-terminated
 * string and turning a note's number into an optional.
 */
#include "engine/backend/web/browser_packs.h"

#include <string>

extern "C" {
double web_pack_arrived(const char* name);
void web_packs_fetch_all();
int web_packs_landed();
int web_packs_take_note(char* buffer, int size);
}

namespace eng::web {

double BrowserAssetPacks::arrived(std::string_view pack) { return web_pack_arrived(std::string(pack).c_str()); }

void BrowserAssetPacks::fetchAllInBackground() { web_packs_fetch_all(); }

int BrowserAssetPacks::landed() const { return web_packs_landed(); }

std::optional<BrowserAssetPacks::Note> BrowserAssetPacks::takeNote() {
    char line[512];
    const int kind = web_packs_take_note(line, sizeof line);
    if (kind == 0) return std::nullopt;
    // Kind 1 makes a warning; another nonzero kind, say 2, gives its text with `warning` false.
    return Note{line, kind == 1};
}

}  // namespace eng::web
