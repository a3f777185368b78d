#pragma once

#include <string_view>

namespace make_assets {

// The shapes a picture may have in the manifest. They say what kind of thing a picture is; the pack's
// check uses them to know which pictures may be one flat colour or nothing at all:
//   layer      an opaque full picture (backgrounds, close-ups)
//   veil       one flat colour, maybe see-through (darkness, dimming): may be uniform
//   slot       a layer with a clear window where something behind shows through
//   panel      a board (dialogs, machines, boards)
//   button     a raised button
//   rect, round  an item, a tool, a part
//   ring, frame  an outline, clear inside (highlights, marks)
//   character  a person
//   eyes, eyes-shut  a pair of open or closed eyes
//   arrow      a guide arrow
//   glow       a soft light
//   clear      nothing at all (the off picture of a blink): must be fully transparent
bool isKnownShape(std::string_view shape);

}  // namespace make_assets
