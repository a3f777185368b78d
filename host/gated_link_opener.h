#pragma once

#include <functional>
#include <string_view>

#include "engine/platform/link_opener.h"

namespace eng {
class Log;
}
class GrownUpGate;

// The desktop's way out to a browser: the game's link becomes a web address (or is refused
// with a log line), and, when there is a gate, only a grown-up's right answer opens it.
class GatedLinkOpener final : public eng::LinkOpener {
public:
    // `system` opens web addresses; `gate` may be null (no gate: links open at once).
    GatedLinkOpener(eng::LinkOpener& system, GrownUpGate* gate, eng::Log& log);
    // True when the link was taken (opened, or waiting at the gate); false when refused.
    bool open(std::string_view url) override;
    // Told when the gate comes up for a link.
    std::function<void()> onGateShown;

private:
    eng::LinkOpener& system_;
    GrownUpGate* gate_;
    eng::Log& log_;
};
