/*
 * Sets up a software renderer that draws frames into memory and lends it to a session by raw
 * pointer, while ownership stays here.
 */
#include "runner/headless_screen.h"

#include "host/curtains.h"

namespace {
constexpr eng::Size kDesign{1096, 640};
}  // namespace

std::unique_ptr<HeadlessScreen> HeadlessScreen::create(eng::Size size, eng::DesignFit fit,
                                                       const std::filesystem::path& assets) {
    auto renderer = eng::sdl::SdlRenderer::createHeadless(size, kDesign);
    if (!renderer) return nullptr;
    renderer->setFit(fit);
    hangCurtains(*renderer, assets);
    return std::unique_ptr<HeadlessScreen>(new HeadlessScreen(std::move(renderer)));
}

void HeadlessScreen::connect(Session::Backends& backends) {
    backends.renderer = renderer_.get();
    // The design area's size, not the pixel `size` that was given to create.
    backends.frameSize = renderer_->designArea().size;
    backends.drawEveryFrame = false;
}
