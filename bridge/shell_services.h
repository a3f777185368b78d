#pragma once

#include "engine/scene/director.h"

namespace eng {
class JavaCalls;
class LinkOpener;
}  // namespace eng

// The platform services the bridge talks through; null when no Director runs or it has none,
// and then the bridge does nothing.
namespace bridge {

inline eng::JavaCalls* javaCalls() {
    eng::Director* director = eng::Director::current();
    return director ? director->services().java : nullptr;
}

inline eng::LinkOpener* linkOpener() {
    eng::Director* director = eng::Director::current();
    return director ? director->services().links : nullptr;
}

}  // namespace bridge
