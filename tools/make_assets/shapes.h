#pragma once

#include "canvas.h"

#include <optional>
#include <string_view>

namespace make_assets {

// The shapes a picture may have in the manifest:
//   layer      an opaque full picture with a frame (backgrounds, close-ups)
//   veil       one flat colour, alpha from the colour (darkness, dimming)
//   slot       a layer with a clear window where something behind shows through
//   panel      a rounded board with a title band (dialogs, machines, boards)
//   button     a rounded, raised button
//   rect       a flat rounded rectangle (items, tools, parts)
//   round      an ellipse (round items, stains)
//   ring       an elliptic outline, clear inside (highlights around things)
//   frame      a rectangular outline, clear inside (marks, highlights)
//   character  a person: head and body
//   eyes       a pair of open eyes;  eyes-shut  a pair of closed eyes
//   arrow      a downward arrow
//   glow       a soft light fading to clear
//   clear      nothing at all (the off picture of a blink)
bool isKnownShape(std::string_view shape);

// Where the file name (and for layers the note) is written once the shape is drawn.
struct LabelSpot {
    bool show = true;
    Box name;
    int nameSize = 24;
    std::optional<Box> note;
    int noteSize = 20;
};

// Draws `shape` in `area` (the whole picture, or the figure's place in it) with `colour`.
LabelSpot paintShape(Canvas& canvas, std::string_view shape, Box area, Rgba colour);

}  // namespace make_assets
