#pragma once

// The sound flag, which the Java shell reads and sets by these names: 1 sound on, 0 sound
// off. Every launch starts with 1; it is never stored.
extern "C" {
int getMusicState();
void setMusicState(int state);
}
