/*
 * Passes each call on to a C-linkage function, first copying the pack name because a string_view
 * need not end in a zero byte.
 */
#include "engine/backend/web/browser_packs.h"

#include <string>

extern "C" {
double web_pack_arrived(const char* name);
void web_packs_fetch_all();
int web_packs_landed();
}

namespace eng::web {

double BrowserAssetPacks::arrived(std::string_view pack) { return web_pack_arrived(std::string(pack).c_str()); }

void BrowserAssetPacks::fetchAllInBackground() { web_packs_fetch_all(); }

int BrowserAssetPacks::landed() const { return web_packs_landed(); }

}  // namespace eng::web
