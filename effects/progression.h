#pragma once

namespace eng {
class Director;
}

// The game's one progression rule: finishing the level the child chose ("SelectedLevel")
// raises the highest level reached ("HighestLevel") to it when it is lower; nothing is
// written otherwise.
void recordLevelReached(eng::Director& director);
