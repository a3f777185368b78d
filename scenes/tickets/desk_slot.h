#pragma once

namespace eng {
class Director;
}

// The desk's slot (1..4) from the stored "chr" value. The settings file comes from outside:
// a value other than 0..3 counts as 0, with a line in `director`'s log.
int deskSlotFrom(eng::Director& director, int stored);
