#pragma once

#include <filesystem>
#include <system_error>

#include "engine/backend/sdl/sdl_renderer.h"

// What fills a window or a page around the picture when it has another shape: the cinema's
// curtain. It is looked up quietly, without a trace event: a frame of the picture's own shape
// never shows it, and without it the margins are a plain curtain red.
inline void hangCurtains(eng::sdl::SdlRenderer& renderer, const std::filesystem::path& assets) {
    const std::filesystem::path file = assets / "edge_curtain.png";
    std::error_code ec;
    if (renderer.fit() == eng::DesignFit::Stretch || !std::filesystem::is_regular_file(file, ec)) return;
    renderer.setMarginPicture(renderer.loadPicture(file));
}
