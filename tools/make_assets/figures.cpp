#include "figures.h"

#include <algorithm>
#include <array>
#include <string>

namespace make_assets {

namespace {

// Centre and size in the picture's pixels with the origin at its bottom-left corner, as the
// game's positions are; a full-scene layer's pixels are the design points of the screen.
struct Placed {
    std::string_view file;
    float x, y, width, height;
};

// The hall characters of the torch scene sit behind their target marks: the front row (4, 2)
// at y 220, the back row (3, 1) at y 420.
struct Seat {
    float x, y, width, height;
};
constexpr std::array<Seat, 4> kSeats{{{560, 440, 120, 190}, {900, 250, 130, 200}, {400, 440, 120, 190},
                                      {560, 250, 130, 200}}};

constexpr Placed kPlaced[] = {
    // The exit dialog's panel holds yes/no at y 515 and the four tiles at y 200 and 360;
    // its title band stays above the yes/no buttons.
    {"e_overlay.png", 514, 325, 660, 610},
    // The completion panel's five buttons lie between (338, 115) and (758, 450).
    {"c_complete.png", 548, 320, 560, 500},
    // The loading bar shows through this window; the bar is 600 wide and ends centred on it.
    {"s_bg.png", 548, 320, 600, 36},
    // The snack counter's character blinks at the top of the choice screen.
    {"s2_eyesclosed.PNG", 548, 560, 160, 44},
    // The popcorn machine stands on the left around its kettle at (263, 250); the popcorn
    // heaps grow over the kettle.
    {"p2_machine.png", 265, 310, 290, 500},
    {"p2_popcorn3.png", 263, 380, 120, 60},
    {"p2_popcorn2.png", 263, 395, 170, 90},
    {"p2_popcorn1.png", 263, 410, 220, 120},
    // The blender lid is the top band of a blender-sized picture.
    {"p3_blender_cover.png", 100, 270, 200, 60},
    // Front halves of the containers: the lower wall, the items drop in over it.
    {"p5_dustbin.png", 75, 60, 150, 120},
    {"p5_baskit.png", 95, 45, 190, 90},
    // The list buttons' strip on the left, the open list's strip on the right (options at x 1008).
    {"p4_bar.png", 98, 320, 180, 560},
    {"p4_bar1.png", 1008, 318, 176, 600},
    // The desk is the lower band of the ticket scene, in front of the customers.
    {"p1_desk.png", 548, 115, 1096, 230},
};

// The chosen pictures of the picture choice activity, all drawn at the screen centre: the poster
// behind, the name on top, the boy on the left and the girl on the right.
constexpr Placed kChosen[] = {
    {"p4_pos_btn_", 548, 330, 600, 520},
    {"p4_name_btn_", 548, 540, 360, 70},
    {"p4_boy_btn_", 430, 270, 150, 300},
    {"p4_girl_btn_", 666, 270, 150, 300},
};

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The number between `head` and ".png" ("p6_arm_chr_3.png" -> 3), or 0.
int numberAfter(std::string_view file, std::string_view head) {
    if (!startsWith(file, head)) return 0;
    const std::string_view rest = file.substr(head.size());
    if (rest.size() != 5 || rest.substr(1) != ".png" || rest[0] < '1' || rest[0] > '9') return 0;
    return rest[0] - '0';
}

std::optional<Placed> placedFor(std::string_view file) {
    for (const auto& p : kPlaced)
        if (p.file == file) return p;
    for (const auto& p : kChosen)
        if (numberAfter(file, p.file) != 0) return p;
    // Customers' eyes lie on the head of their 190 x 360 picture.
    if (startsWith(file, "p4_chr_") && (file.ends_with("_eyes.png") || file.ends_with("_eyesClosed.png")))
        return Placed{file, 95, 296, 100, 34};
    if (const int k = numberAfter(file, "p6_chr_move_"); k >= 1 && k <= 4) {
        const Seat s = kSeats[k - 1];
        return Placed{file, s.x, s.y, s.width, s.height};
    }
    // A resting arm hangs at the character's right side; the second pose raises it.
    if (const int k = numberAfter(file, "p6_arm_chr_"); k >= 1 && k <= 4) {
        const Seat s = kSeats[k - 1];
        return Placed{file, s.x + s.width / 2 + 10, s.y - 10, 24, 90};
    }
    if (const int k = numberAfter(file, "p6_arm1_chr_"); k >= 1 && k <= 4) {
        const Seat s = kSeats[k - 1];
        return Placed{file, s.x + s.width / 2 + 10, s.y + s.height / 2 + 12, 24, 110};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Box> figureArea(std::string_view file, int width, int height) {
    const auto placed = placedFor(file);
    if (!placed) return std::nullopt;
    Box box{placed->x - placed->width / 2, height - (placed->y + placed->height / 2), placed->width, placed->height};
    // Keep the figure inside the picture even if the picture was made smaller than the table assumes.
    box.left = std::clamp(box.left, 0.0f, static_cast<float>(width) - 1);
    box.top = std::clamp(box.top, 0.0f, static_cast<float>(height) - 1);
    box.width = std::min(box.width, width - box.left);
    box.height = std::min(box.height, height - box.top);
    return box;
}

}  // namespace make_assets
