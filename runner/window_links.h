#pragma once

#include <functional>
#include <memory>

#include "engine/backend/sdl/sdl_link_opener.h"
#include "engine/platform/link_opener.h"
#include "host/grown_up_gate.h"

class Session;

// A window's way out to a web browser: the system's opener, behind the grown-up gate unless
// the gate is turned off. Outlives the session, whose links go through both and whose frames
// draw the gate.
class WindowLinks {
public:
    // The gate, when `gated`, writes in the game's own font, found through the session.
    WindowLinks(Session& session, bool gated);

    // Null when links open without a gate.
    GrownUpGate* gate() { return gate_.get(); }
    // What the session's links go through; `onGateShown` hears the gate come up for one.
    std::unique_ptr<eng::LinkOpener> opener(Session& session, std::function<void()> onGateShown);

private:
    eng::sdl::SdlLinkOpener system_;
    std::unique_ptr<GrownUpGate> gate_;
};
