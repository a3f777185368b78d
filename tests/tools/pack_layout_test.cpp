// Full-scene pictures put their content where the scenes expect it: a face inside its target
// mark, a chosen picture where the board shows it, the bar's window see-through. Each point is in
// design points (origin bottom-left, y up), as the scenes give them.

#include "cuts.h"
#include "surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using make_assets::SurfacePtr;

// One expectation about one picture, and the whole input of one test. Each Spot in the list at the
// end becomes a test of its own, which passes the file and point to alphaNear and compares the
// alpha that comes back with `drawn`; `why` only ends up in the failure message. The coordinates
// refer to the picture at its full size, even when the stored file has been cut down.
struct Spot {
    const char* file;
    int x, y;  // design points, or pixels from the bottom-left of a smaller picture
    bool drawn;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Spot;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Spot& spot, std::ostream* out) { *out << spot.file << " at (" << spot.x << ", " << spot.y << ")"; }

// The highest alpha of a picture near (x, y), counted from its bottom-left corner: a spot is
// drawn when something of the picture is there, whatever gaps a drawing has between its parts.
// A picture cut down to what it shows is clear all around its cut.
int alphaNear(const std::string& file, int x, int y) {
    // The search covers a square of 9 by 9 pixels: for x 548, columns 544 to 552.
    constexpr int kReach = 4;
    const auto pack = std::filesystem::path(PELLAVO_ASSETS_DIR);
    SurfacePtr loaded(IMG_Load((pack / file).string().c_str()));
    if (!loaded) return -1;
    // After conversion each pixel is four bytes in the order R, G, B, A on any byte order, which
    // the `column * 4 + 3` below relies on.
    SurfacePtr picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!picture) return -1;
    // Read once, on the first call that gets this far, and shared by the later ones.
    static const make_assets::CutTable cuts = make_assets::readCuts(pack / make_assets::kCutsFile);
    const auto found = cuts.cuts.find(file);
    // A picture with no entry in the table counts as uncut: its full size is its own size and its
    // offsets are 0.
    const make_assets::Cut cut = found != cuts.cuts.end()
                                     ? found->second
                                     : make_assets::Cut{picture->w, picture->h, 0, 0, picture->w, picture->h};
    // The whole square must fit inside the full picture, so a spot less than 4 pixels from an edge
    // gives -1, just as a failed load does. A part outside can then never pass for see-through.
    if (x < kReach || y < kReach || x + kReach >= cut.fullWidth || y + kReach >= cut.fullHeight) return -1;
    int highest = 0;
    for (int dy = -kReach; dy <= kReach; ++dy) {
        // Turns y up into rows counted down from the top, then into rows of the cut. With a full
        // height of 640, y 320 is row 319; if the cut starts 100 rows down, it is stored row 219.
        // Rows outside the cut are skipped and so count as alpha 0.
        const int row = cut.fullHeight - 1 - y - dy - cut.top;
        if (row < 0 || row >= picture->h) continue;
        // Rows are stepped by pitch, in bytes, because SDL may pad them beyond width * 4.
        const auto* pixels = static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch;
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const int column = x + dx - cut.left;
            if (column >= 0 && column < picture->w) highest = std::max<int>(highest, pixels[column * 4 + 3]);
        }
    }
    return highest;
}

class PackLayout : public ::testing::TestWithParam<Spot> {};

TEST_P(PackLayout, ContentIsWhereTheSceneExpectsIt) {
    const Spot& s = GetParam();
    const int alpha = alphaNear(s.file, s.x, s.y);
    // Stops the test here, so that -1 is never compared as if it were an alpha.
    ASSERT_GE(alpha, 0) << s.file << " does not load or is smaller than (" << s.x << ", " << s.y << ")";
    // The two cases are not opposites: a drawn spot needs one pixel above 200, a clear one needs
    // all 81 at exactly 0. A highest alpha of 90 fails either way.
    if (s.drawn)
        EXPECT_GT(alpha, 200) << s.file << " shows nothing at (" << s.x << ", " << s.y << "): " << s.why;
    else
        EXPECT_EQ(alpha, 0) << s.file << " is not see-through at (" << s.x << ", " << s.y << "): " << s.why;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PackLayout,
    ::testing::Values(
        Spot{"s_bg.png", 548, 320, false, "the loading bar shows through its window"},
        Spot{"s_bg.png", 548, 150, true, "the frame hides the bar outside the window"},
        Spot{"e_overlay.png", 515, 440, true, "the dialog's board is behind yes, no and the tiles"},
        Spot{"e_overlay.png", 40, 40, false, "the home screen shows around the dialog"},
        Spot{"c_complete.png", 548, 300, true, "the board is behind the panel's buttons"},
        Spot{"c_complete.png", 60, 320, false, "the activity shows beside the panel"},
        Spot{"p4_pos_btn_1.png", 548, 330, true, "the backdrop fills the board"},
        Spot{"p4_name_btn_1.png", 548, 540, true, "the banner crowns the board"},
        Spot{"p4_boy_btn_1.png", 430, 270, true, "the boy stands on the left of the board"},
        Spot{"p4_girl_btn_1.png", 666, 270, true, "the girl stands on the right"},
        Spot{"p4_name_btn_3.png", 548, 589, false, "the rainbow stays under the poster's gold rim"},
        Spot{"p4_name_btn_5.png", 548, 589, false, "so do the crown's points"},
        Spot{"p4_boy_btn_1.png", 666, 270, false, "the boy leaves the girl's place free"},
        Spot{"p4_bar.png", 98, 320, true, "the strip holds the list buttons at x 98"},
        Spot{"p4_bar1.png", 1008, 320, true, "the strip holds the options at x 1008"},
        Spot{"p4_bar1.png", 548, 320, false, "the board stays in view"},
        Spot{"p6_chr_move_1.png", 548, 420, true, "person 1's face is inside target mark 4"},
        Spot{"p6_chr_move_2.png", 898, 220, true, "person 2's face is inside target mark 3"},
        Spot{"p6_chr_move_3.png", 398, 420, true, "person 3's face is inside target mark 2"},
        Spot{"p6_chr_move_4.png", 548, 220, true, "person 4's face is inside target mark 1"},
        Spot{"p6_chr_move_4.png", 898, 220, false, "each picture holds one person"},
        Spot{"p2_machine.png", 263, 548, true, "the machine stands around the kettle at x 263"},
        Spot{"p2_popcorn1.png", 263, 330, true, "the popcorn rises out of the kettle"},
        Spot{"p2_popcorn1.png", 700, 330, false, "the counter's ingredients stay in view"},
        Spot{"p3_blender_cover.png", 100, 270, true, "the lid is the top of a blender-sized picture"},
        Spot{"p3_blender_cover.png", 100, 100, false, "below the lid the jug shows"},
        Spot{"p1_desk.png", 548, 120, true, "the desk hides the customers' legs"},
        Spot{"p1_desk.png", 548, 400, false, "the customers show above the desk"},
        Spot{"p5_dustbin.png", 75, 40, true, "the bin's front hides the trash falling in"},
        Spot{"p5_dustbin.png", 75, 170, false, "the bin's front is only its lower part"},
        Spot{"p5_seat_cut.png", 260, 270, true, "the seat cover fills its close-up"}),
    [](const auto& test) {
        // Names must be unique within the suite, so the point is part of them: p4_boy_btn_1.png is
        // listed twice and differs only by x. The same file and point cannot be listed twice, even
        // with another `drawn`.
        std::string name = std::string(test.param.file) + "_" + std::to_string(test.param.x) + "_" +
                           std::to_string(test.param.y);
        // GoogleTest accepts only letters, digits and underscores here, so the dot of ".png"
        // becomes an underscore: s_bg_png_548_320.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
