/*
 * Rasterises a string into a texture when the text changes and redraws that texture afterwards.
 * Both create and setText lead into render, which replaces the texture and sets the content size
 * to match it, while draw only reads the result.
 */
#include "engine/scene/label.h"

#include "engine/core/asset_locator.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {

std::unique_ptr<Label> Label::create(Director& director, std::string_view text, std::string_view fontFile,
                                     int pointSize) {
    auto label = std::make_unique<Label>();
    // The director has to be in place before setText below, because render takes the renderer and
    // the font lookup from its services.
    label->adoptDirector(director);
    label->font_ = std::string(fontFile);
    label->pointSize_ = pointSize;
    label->setText(text);
    return label;
}

void Label::setText(std::string_view text) {
    // Equal text is skipped only while a texture exists, so a label whose earlier rendering failed
    // tries again when the same text is set.
    if (texture_ && text == text_) return;
    text_ = std::string(text);
    render();
}

void Label::render() {
    texture_.reset();
    Director* d = director();
    if (d && d->services().renderer && d->services().assets && !text_.empty()) {
        if (auto path = d->services().assets->find(font_)) {
            texture_ = d->services().renderer->renderText(*path, pointSize_, text_);
            if (!texture_ && d->services().assets->reportUnusable(font_) && d->services().log)
                d->services().log->write(LogPriority::Warn, "engine",
                                         "unreadable font: " + font_ + "; its labels show nothing");
        }
    }
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Label::draw(Renderer& renderer, const DrawState& state) const {
    if (!texture_ || state.opacity <= 0) return;
    renderer.drawTexture(*texture_, Rect{{0, 0}, texture_->size()}, state.toDesign,
                         QuadStyle{color(), state.opacity, false});
}

void Label::describe(NodeDump& out) const {
    out.kind = "label";
    out.text = text_;
}

}  // namespace eng
