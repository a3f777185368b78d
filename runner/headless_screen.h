#pragma once

#include <filesystem>
#include <memory>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/geometry.h"
#include "host/session.h"

// The frame of a run with no window, drawn into memory. Nobody sees it, so it is drawn only
// when a screenshot asks for it. Outlives the session it draws for: the session's pictures
// belong to its renderer.
class HeadlessScreen {
public:
    // The frame at `size` pixels; null when software rendering cannot start.
    static std::unique_ptr<HeadlessScreen> create(eng::Size size, eng::DesignFit fit, const std::filesystem::path& assets);

    // Tells the session's backends to draw here.
    void connect(Session::Backends& backends);

private:
    explicit HeadlessScreen(std::unique_ptr<eng::sdl::SdlRenderer> renderer) : renderer_(std::move(renderer)) {}
    std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
};
