#pragma once

// The sound flag: 1 sound on, 0 sound off. Every launch starts with 1; it is never stored.
extern "C" {
int getMusicState();
void setMusicState(int state);
}
