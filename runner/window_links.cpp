/*
 * Makes the gate that links pass through when `gated` is set, then builds for a session the opener
 * that joins the system's browser opener to that gate, or to null when there is none.
 */
#include "runner/window_links.h"

#include <random>
#include <string>
#include <string_view>

#include "host/gated_link_opener.h"
#include "host/session.h"

namespace {
// The gate writes its question in the game's own font.
constexpr std::string_view kGateFont = "f_MarkerFelt.ttf";
}  // namespace

WindowLinks::WindowLinks(Session& session, bool gated) {
    if (!gated) return;
    const auto font = session.assets().find(kGateFont);
    // A font the session cannot find leaves its bare name here, so the gate is still built.
    gate_ = std::make_unique<GrownUpGate>(std::random_device{}(), font.value_or(kGateFont));
    gate_->onFontUnusable = [&session] {
        if (session.assets().reportUnusable(kGateFont))
            session.log().write(eng::LogPriority::Warn, "runner",
                                "unreadable font: " + std::string(kGateFont) + "; the grown-up gate draws its sum in bars");
    };
}

std::unique_ptr<eng::LinkOpener> WindowLinks::opener(Session& session, std::function<void()> onGateShown) {
    auto links = std::make_unique<GatedLinkOpener>(system_, gate_.get(), session.log());
    links->onGateShown = std::move(onGateShown);
    return links;
}
