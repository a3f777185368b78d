#include "shapes.h"

#include <algorithm>
#include <array>

namespace make_assets {

namespace {

constexpr std::array<std::string_view, 15> kShapes{"layer", "veil",      "slot", "panel",     "button",
                                                   "rect",  "round",     "ring", "frame",     "character",
                                                   "eyes",  "eyes-shut", "arrow", "glow",     "clear"};

const Rgba kInk{25, 25, 30, 255};

float shortSide(Box box) { return std::min(box.width, box.height); }

// The opaque full picture: colour, a darker frame and a lighter floor band.
LabelSpot paintLayer(Canvas& canvas, Box area, Rgba colour) {
    const Rgba opaque = colour.withAlpha(255);
    canvas.fill(roundedBox(area, 0), area, opaque);
    const Box floor{area.left, area.top + area.height * 0.82f, area.width, area.height * 0.18f};
    canvas.fill(roundedBox(floor, 0), floor, opaque.shaded(1.12f));
    canvas.stroke(roundedBox(area, 0), area, 10, opaque.shaded(0.65f));
    LabelSpot spot;
    spot.name = {area.left + 60, area.top + area.height * 0.36f, area.width - 120, area.height * 0.16f};
    spot.nameSize = 48;
    spot.note = Box{area.left + 60, area.top + area.height * 0.54f, area.width - 120, area.height * 0.08f};
    spot.noteSize = 24;
    return spot;
}

LabelSpot paintSlot(Canvas& canvas, Box window, Rgba colour) {
    const Box whole = canvas.whole();
    paintLayer(canvas, whole, colour);
    const Box rim = window.inset(-6);
    canvas.fill(roundedBox(rim, 4), rim, kInk);
    canvas.clear(window);
    LabelSpot spot;
    spot.name = {window.left, window.top - 130, window.width, 70};
    spot.nameSize = 44;
    spot.note = Box{window.left, window.bottom() + 40, window.width, 36};
    spot.noteSize = 22;
    return spot;
}

LabelSpot paintPanel(Canvas& canvas, Box area, Rgba colour) {
    const float s = shortSide(area);
    const auto body = roundedBox(area, s * 0.07f);
    canvas.fill(body, area, colour);
    const float bandHeight = std::min(area.height * 0.2f, 60.0f);
    const Box band{area.left, area.top, area.width, bandHeight};
    canvas.fill(unite(roundedBox(band, s * 0.07f), roundedBox({band.left, band.top + bandHeight / 2, band.width,
                                                                bandHeight / 2}, 0)),
                band, colour.shaded(0.82f));
    canvas.stroke(body, area, std::max(3.0f, s * 0.025f), colour.shaded(0.55f));
    LabelSpot spot;
    spot.name = band.inset(std::max(3.0f, bandHeight * 0.12f));
    spot.nameSize = 34;
    return spot;
}

LabelSpot paintButton(Canvas& canvas, Box area, Rgba colour) {
    const float s = shortSide(area);
    const auto body = roundedBox(area, s * 0.28f);
    canvas.fill(body, area, colour);
    const Box shine{area.left + s * 0.08f, area.top + s * 0.06f, area.width - s * 0.16f, area.height * 0.42f};
    canvas.fill(roundedBox(shine, s * 0.2f), shine, Rgba{255, 255, 255, 70});
    canvas.stroke(body, area, std::max(3.0f, s * 0.05f), colour.shaded(0.5f));
    LabelSpot spot;
    spot.name = area.inset(std::max(4.0f, s * 0.12f));
    spot.nameSize = 28;
    return spot;
}

LabelSpot paintRect(Canvas& canvas, Box area, Rgba colour) {
    const float s = shortSide(area);
    const auto body = roundedBox(area, s * 0.1f);
    canvas.fill(body, area, colour);
    canvas.stroke(body, area, std::max(2.0f, s * 0.04f), colour.shaded(0.6f));
    LabelSpot spot;
    spot.name = area.inset(std::max(3.0f, s * 0.06f));
    spot.nameSize = 26;
    return spot;
}

LabelSpot paintRound(Canvas& canvas, Box area, Rgba colour) {
    const auto body = ellipse(area);
    canvas.fill(body, area, colour);
    canvas.stroke(body, area, std::max(2.0f, shortSide(area) * 0.04f), colour.shaded(0.6f));
    LabelSpot spot;
    spot.name = {area.left + area.width * 0.08f, area.top + area.height * 0.15f, area.width * 0.84f,
                 area.height * 0.7f};
    spot.nameSize = 26;
    return spot;
}

// Outlines leave the middle clear for what lies beneath; the name goes along the top inside.
LabelSpot outlineLabel(Box area, float thickness) {
    LabelSpot spot;
    spot.name = {area.left + area.width * 0.18f, area.top + thickness + 2, area.width * 0.64f,
                 std::min(area.height * 0.16f, 20.0f)};
    spot.nameSize = 16;
    return spot;
}

LabelSpot paintRing(Canvas& canvas, Box area, Rgba colour) {
    const float t = std::max(5.0f, shortSide(area) * 0.09f);
    canvas.stroke(ellipse(area), area, t, colour);
    canvas.stroke(grow(ellipse(area), 1.0f), area.inset(-1), 1.5f, colour.shaded(0.55f));
    return outlineLabel(area, t);
}

LabelSpot paintFrame(Canvas& canvas, Box area, Rgba colour) {
    const float t = std::max(5.0f, shortSide(area) * 0.07f);
    canvas.stroke(roundedBox(area, t), area, t, colour);
    canvas.stroke(roundedBox(area, t), area, 1.5f, colour.shaded(0.55f));
    return outlineLabel(area, t);
}

LabelSpot paintCharacter(Canvas& canvas, Box area, Rgba colour) {
    const float r = std::min(area.width * 0.36f, area.height * 0.17f);
    const float headY = area.top + area.height * 0.02f + r;
    const Box head{area.centreX() - r, headY - r, 2 * r, 2 * r};
    const Box body{area.left + area.width * 0.08f, headY + r * 0.85f, area.width * 0.84f,
                   area.bottom() - (headY + r * 0.85f)};
    const Rgba skin{241, 200, 160, 255};
    const auto bodyShape = roundedBox(body, body.width * 0.3f);
    canvas.fill(bodyShape, body, colour);
    canvas.stroke(bodyShape, body, std::max(2.0f, r * 0.06f), colour.shaded(0.55f));
    canvas.fill(ellipse(head), head, skin);
    canvas.stroke(ellipse(head), head, std::max(2.0f, r * 0.06f), skin.shaded(0.6f));
    const Box mouth{head.centreX() - r * 0.35f, headY + r * 0.4f, r * 0.7f, std::max(3.0f, r * 0.12f)};
    canvas.fill(roundedBox(mouth, mouth.height / 2), mouth, Rgba{150, 50, 50, 255});
    LabelSpot spot;
    spot.name = {body.left + body.width * 0.06f, body.top + body.height * 0.25f, body.width * 0.88f,
                 std::min(body.height * 0.3f, 40.0f)};
    spot.nameSize = 26;
    return spot;
}

// Eye pictures are small labels under the eyes, so the face stays clear.
LabelSpot eyesLabel(Box area) {
    LabelSpot spot;
    spot.name = {area.left - 30, area.bottom() + 2, area.width + 60, 16};
    spot.nameSize = 13;
    return spot;
}

std::array<Box, 2> eyeBoxes(Box area) {
    const float w = area.width * 0.38f;
    return {{{area.left + area.width * 0.06f, area.top, w, area.height},
             {area.right() - area.width * 0.06f - w, area.top, w, area.height}}};
}

LabelSpot paintEyes(Canvas& canvas, Box area, Rgba colour) {
    for (const Box eye : eyeBoxes(area)) {
        canvas.fill(ellipse(eye), eye, colour);
        canvas.stroke(ellipse(eye), eye, 2.0f, kInk);
        const float p = std::min(eye.width, eye.height) * 0.5f;
        const Box pupil{eye.centreX() - p / 2, eye.centreY() - p / 2, p, p};
        canvas.fill(ellipse(pupil), pupil, kInk);
    }
    return eyesLabel(area);
}

LabelSpot paintEyesShut(Canvas& canvas, Box area, Rgba colour) {
    for (const Box eye : eyeBoxes(area)) {
        const float t = std::max(3.0f, area.height * 0.18f);
        const Box lid{eye.left, eye.centreY() - t / 2, eye.width, t};
        canvas.fill(roundedBox(lid, t / 2), lid, colour);
    }
    return eyesLabel(area);
}

LabelSpot paintArrow(Canvas& canvas, Box area, Rgba colour) {
    const Box shaft{area.left + area.width * 0.3f, area.top + 2, area.width * 0.4f, area.height * 0.55f};
    const auto head = triangle(area.left + 2, shaft.bottom() - 1, area.right() - 2, shaft.bottom() - 1,
                               area.centreX(), area.bottom() - 2);
    const auto arrow = unite(roundedBox(shaft, 2), head);
    canvas.fill(grow(arrow, 1.5f), area, colour.shaded(0.5f));
    canvas.fill(arrow, area, colour);
    LabelSpot spot;
    spot.name = shaft.inset(1);
    spot.nameSize = 12;
    return spot;
}

LabelSpot paintGlow(Canvas& canvas, Box area, Rgba colour) {
    canvas.glow(area, colour.withAlpha(std::min<std::uint8_t>(colour.a, 220)));
    LabelSpot spot;
    spot.name = {area.left + area.width * 0.2f, area.top + area.height * 0.38f, area.width * 0.6f,
                 area.height * 0.24f};
    spot.nameSize = 18;
    return spot;
}

LabelSpot paintVeil(Canvas& canvas, Box area, Rgba colour) {
    canvas.fill(roundedBox(area, 0), area, colour);
    LabelSpot spot;
    spot.name = {area.left + 12, area.top + 10, std::min(area.width - 24, 320.0f), 28};
    spot.nameSize = 20;
    return spot;
}

}  // namespace

bool isKnownShape(std::string_view shape) {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

LabelSpot paintShape(Canvas& canvas, std::string_view shape, Box area, Rgba colour) {
    if (shape == "layer") return paintLayer(canvas, area, colour);
    if (shape == "veil") return paintVeil(canvas, area, colour);
    if (shape == "slot") return paintSlot(canvas, area, colour);
    if (shape == "panel") return paintPanel(canvas, area, colour);
    if (shape == "button") return paintButton(canvas, area, colour);
    if (shape == "rect") return paintRect(canvas, area, colour);
    if (shape == "round") return paintRound(canvas, area, colour);
    if (shape == "ring") return paintRing(canvas, area, colour);
    if (shape == "frame") return paintFrame(canvas, area, colour);
    if (shape == "character") return paintCharacter(canvas, area, colour);
    if (shape == "eyes") return paintEyes(canvas, area, colour);
    if (shape == "eyes-shut") return paintEyesShut(canvas, area, colour);
    if (shape == "arrow") return paintArrow(canvas, area, colour);
    if (shape == "glow") return paintGlow(canvas, area, colour);
    LabelSpot nothing;  // "clear"
    nothing.show = false;
    return nothing;
}

}  // namespace make_assets
