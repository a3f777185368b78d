/*
 * Turns a link into a web address, then opens it at once or leaves the opening to a callback held
 * by the gate.
 */
#include "host/gated_link_opener.h"

#include <string>

#include "engine/platform/log.h"
#include "host/desktop_links.h"
#include "host/grown_up_gate.h"

GatedLinkOpener::GatedLinkOpener(eng::LinkOpener& system, GrownUpGate* gate, eng::Log& log)
    : system_(system), gate_(gate), log_(log) {}

bool GatedLinkOpener::open(std::string_view url) {
    std::string why;
    const auto address = desktopUrl(url, why);
    if (!address) {
        log_.write(eng::LogPriority::Warn, "runner", "link not opened: " + why);
        return false;
    }
    if (!gate_) return system_.open(*address);
    // Read before ask() raises the gate, so a second link does not announce it again.
    const bool wasUp = gate_->up();
    gate_->ask([this, target = *address] { system_.open(target); });
    if (!wasUp && onGateShown) onGateShown();
    return true;
}
