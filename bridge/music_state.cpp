/*
 * A process-wide int behind two C-linkage functions that store and return it unchanged.
 */
#include "bridge/music_state.h"

#include <cstdint>

namespace {
std::int32_t musicState = 1;
}

extern "C" {

__attribute__((visibility("default"))) int getMusicState() { return musicState; }

__attribute__((visibility("default"))) void setMusicState(int state) { musicState = state; }

}
