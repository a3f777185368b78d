// Pictures checked the way the scenes show them: turned, scaled and placed as a node draws them
// (anchored at its centre, turned clockwise, y up), at the moments a child sees them. Each case
// asks a region of the screen, in design points, to be covered by the picture, to hold some of
// it, or to hold none of it.

#include "cuts.h"
#include "surface.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using make_assets::SurfacePtr;

struct Placed {
    std::string file;
    double x, y;           // where its centre is
    double rotation = 0;   // degrees, clockwise
    double scale = 1;
};

// A box, or a ring about a centre (a disc when its inner radius is 0).
struct Region {
    enum class Kind { Box, Ring } kind;
    double a, b, c, d;  // box: x0 y0 x1 y1; ring: cx cy inner outer
    static Region box(double x0, double y0, double x1, double y1) { return {Kind::Box, x0, y0, x1, y1}; }
    static Region ring(double cx, double cy, double inner, double outer) { return {Kind::Ring, cx, cy, inner, outer}; }
};

enum class Expect {
    Covers,  // every point of the region shows the picture, opaque
    Holds,   // some point shows it
    Clear,   // no point shows it
};

struct MotionCase {
    Placed picture;
    Region region;
    Expect expect;
    std::string why;
};

void PrintTo(const MotionCase& c, std::ostream* out) {
    *out << c.picture.file << " at (" << c.picture.x << ", " << c.picture.y << ") turned " << c.picture.rotation
         << " scaled " << c.picture.scale;
}

constexpr int kOpaque = 200;
constexpr int kSeen = 128;
constexpr int kUnseen = 32;

// A pack picture's alpha at its full size, read once: a picture stored cut down to what it shows
// is clear all around its cut.
class Alpha {
public:
    explicit Alpha(const std::string& file) {
        const auto pack = std::filesystem::path(PELLAVO_ASSETS_DIR);
        SurfacePtr loaded(IMG_Load((pack / file).string().c_str()));
        if (!loaded) return;
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) return;
        static const make_assets::CutTable table = make_assets::readCuts(pack / make_assets::kCutsFile);
        const auto found = table.cuts.find(file);
        const make_assets::Cut cut = found != table.cuts.end() ? found->second
                                                               : make_assets::Cut{rgba->w, rgba->h, 0, 0, rgba->w, rgba->h};
        width_ = cut.fullWidth;
        height_ = cut.fullHeight;
        alpha_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        for (int y = 0; y < rgba->h && y + cut.top < height_; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w && x + cut.left < width_; ++x)
                alpha_[static_cast<std::size_t>((y + cut.top) * width_ + x + cut.left)] = row[x * 4 + 3];
        }
    }
    bool loaded() const { return width_ > 0; }

    // The alpha this picture, placed as `p`, shows at the design point (x, y).
    int at(const Placed& p, double x, double y) const {
        const double r = p.rotation * std::numbers::pi / 180.0;
        const double dx = (x - p.x) / p.scale, dy = (y - p.y) / p.scale;
        // Undo the clockwise turn: content = R(-rotation) * offset, y up.
        const double lx = std::cos(r) * dx - std::sin(r) * dy;
        const double ly = std::sin(r) * dx + std::cos(r) * dy;
        const int px = static_cast<int>(std::floor(width_ / 2.0 + lx));
        const int py = static_cast<int>(std::floor(height_ / 2.0 - ly));
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
        return alpha_[static_cast<std::size_t>(py * width_ + px)];
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> alpha_;
};

const Alpha& alphaOf(const std::string& file) {
    static std::map<std::string, Alpha> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, Alpha(file)).first;
    return it->second;
}

// Every whole design point of the region.
std::vector<std::pair<double, double>> points(const Region& r) {
    std::vector<std::pair<double, double>> out;
    if (r.kind == Region::Kind::Box) {
        for (double y = r.b; y <= r.d; ++y)
            for (double x = r.a; x <= r.c; ++x) out.emplace_back(x, y);
        return out;
    }
    for (double y = r.b - r.d; y <= r.b + r.d; ++y)
        for (double x = r.a - r.d; x <= r.a + r.d; ++x) {
            const double d = std::hypot(x - r.a, y - r.b);
            if (d >= r.c && d <= r.d) out.emplace_back(x, y);
        }
    return out;
}

class PackMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(PackMotion, ReadsRightAsTheSceneShowsIt) {
    const MotionCase& c = GetParam();
    const Alpha& alpha = alphaOf(c.picture.file);
    ASSERT_TRUE(alpha.loaded()) << c.picture.file << " does not load";
    int seen = 0;
    std::ostringstream first;  // the first point that breaks a Covers or Clear case
    for (const auto& [x, y] : points(c.region)) {
        const int a = alpha.at(c.picture, x, y);
        const bool fails = (c.expect == Expect::Covers && a < kOpaque) || (c.expect == Expect::Clear && a >= kUnseen);
        if (fails && first.tellp() == 0) first << "(" << x << ", " << y << ") has alpha " << a;
        if (a >= kSeen) ++seen;
    }
    switch (c.expect) {
        case Expect::Covers: EXPECT_TRUE(first.str().empty()) << c.why << ": not covered, " << first.str(); break;
        case Expect::Clear: EXPECT_TRUE(first.str().empty()) << c.why << ": shows at " << first.str(); break;
        case Expect::Holds: EXPECT_GT(seen, 0) << c.why << ": nothing of the picture is there"; break;
    }
}

// --- where the scenes put things, in design points ---------------------------------------------

// The popcorn: the oil bottle flies to the pour point and tips to -80 there, for good; the stream
// and the drop at its mouth are shown there unturned; the kettle and the machine stand still.
constexpr double kPourX = 368, kPourY = 350, kOilTilt = -80;
const Placed kTippedOil{"p2_oil.png", kPourX, kPourY, kOilTilt};
const Placed kStream{"p2_filing.png", kPourX, kPourY};
const Placed kDrop{"p2_bottle.png", kPourX, kPourY};
const Placed kMachine{"p2_machine.png", 548, 320};
const Placed kKettle{"p2_machine_mid.png", 263, 250};

// The ticket desk: the order bubble over the counter, and where each customer stands to order.
const Region kBubbleBox = Region::box(548, 445, 748, 595);
constexpr double kCounterX = 588;
constexpr double kCounterY[] = {320, 320, 320, 390};

// The cleaning hall: the guide arrow over the basket bobs 30 points down and back; the mitten
// (lost item 5) lies just right of it, pulsing up to 1.6; the basket below.
constexpr double kGuideX = 198, kGuideY = 230, kBob = 30;
const Placed kMitten{"p5_found_5.png", 228, 260, 0, 1.6};
const Placed kBasket{"p5_baskit1.png", 168, 70};
// The bin's arrow bobs the same 30 points over the bin's back half.
constexpr double kBinArrowX = 968, kBinArrowY = 298;
const Placed kBinBack{"p5_dustbin1.png", 968, 120};

// The torch hall: a target mark around person 1's face at (548, 420).
const Placed kTargetMark{"p6_rect.png", 548, 420};

// The torch: every mirror flies to the socket at (723, 352) and stays at the size its pulse had
// when it was picked up, from 0.90 to 1.0.
constexpr double kSocketX = 723, kSocketY = 352;
constexpr double kRestingScales[] = {0.90, 1.0};

// The snack trophies, shown on the choice screen once each snack is made; the choice screen's
// shelves (tools/art/pictures/snack.py) are drawn with their tops at these heights.
struct Trophy {
    Placed picture;
    double x, top, foot;   // its middle, the top of its shelf, and half its foot's width
    std::string what;
};
const Trophy kTrophies[] = {
    {{"p2_popcorn_bowl.png", 98, 362}, 98, 316, 10, "the popcorn bowl"},
    {{"s2_cone_1.png", 378, 360, 0, 0.7}, 378, 315, 4, "the cone"},
    {{"s2_juice.PNG", 898, 320}, 898, 262, 13, "the milkshake"},
};

std::vector<MotionCase> cases() {
    std::vector<MotionCase> out = {
        {kTippedOil, Region::box(350, 344, 362, 358), Expect::Holds,
         "tipped, the bottle's mouth is where the stream begins"},
        {kTippedOil, Region::box(348, 300, 358, 336), Expect::Clear, "tipped, the bottle hides none of its stream"},
        {kStream, Region::box(349, 300, 357, 340), Expect::Covers, "the stream runs down from the mouth to the kettle"},
        {kStream, Region::box(348, 362, 388, 440), Expect::Clear, "nothing of the stream rises above the mouth"},
        {kDrop, Region::box(338, 362, 398, 410), Expect::Clear, "no second, upright bottle stands on the tipped one"},
        {kDrop, Region::box(362, 290, 398, 410), Expect::Clear, "the drop stays at the mouth, off the bottle"},
        {kDrop, Region::box(346, 338, 358, 352), Expect::Holds, "the drop hangs at the mouth"},
        {kMachine, Region::box(385, 296, 415, 312), Expect::Holds, "the holder lies under the tipped bottle"},
        {kKettle, Region::box(349, 284, 357, 300), Expect::Covers, "the kettle's rim takes in the stream's end"},
        {kMachine, Region::box(414, 330, 470, 500), Expect::Clear,
         "above the oil's holder, the glass case stands within its cart's width (the cart ends at x 410)"},
        {kMachine, Region::box(414, 152, 470, 240), Expect::Clear, "below the holder, too: no corner hangs over the side"},
        {kMachine, Region::box(392, 100, 404, 140), Expect::Covers, "the cart runs on under the case's right wall"},
        {kKettle, Region::box(240, 158, 346, 182), Expect::Covers, "the kettle hides the kernels where they land"},

        {{"arrow.png", kGuideX, kGuideY}, Region::box(176, 192, 192, 202), Expect::Holds,
         "the arrow's tip is at its lower edge, left of its middle"},
        {{"arrow.png", kGuideX, kGuideY - kBob}, Region::box(201, 160, 228, 240), Expect::Clear,
         "bobbing down, the arrow keeps off the mitten's place"},
        {{"arrow.png", kGuideX, kGuideY - kBob}, Region::box(176, 162, 192, 172), Expect::Holds,
         "bobbing down, the arrow's tip comes within 40 points of the basket"},
        {kMitten, Region::box(168, 140, 199, 300), Expect::Clear, "the mitten lies beside the arrow's way down, not in it"},
        {kBasket, Region::box(176, 100, 192, 130), Expect::Holds, "the basket lies right under the arrow's tip"},
        {{"arrow.png", kBinArrowX, kBinArrowY - kBob}, Region::box(946, 230, 962, 240), Expect::Holds,
         "bobbing down, the bin's arrow's tip comes within 45 points of the bin's rim, as the guide's does"},
        {kBinBack, Region::box(946, 186, 962, 196), Expect::Holds, "the bin's rim lies right under its arrow's tip"},
        {kTargetMark, Region::box(518, 365, 578, 475), Expect::Clear,
         "the target mark leaves the face inside it clear, from chin to crown"},
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string eyes = "p4_chr_" + std::to_string(k) + "_eyes.png";
        const Placed atCounter{eyes, kCounterX, kCounterY[k - 1]};
        out.push_back({atCounter, kBubbleBox, Expect::Clear, "customer " + std::to_string(k) + "'s eyes stay out of the order bubble's box"});
        out.push_back({atCounter, Region::box(560, 405, 616, 440), Expect::Holds,
                       "customer " + std::to_string(k) + "'s eyes are between the desk and the bubble"});
    }
    out.push_back({{"p6_torch.png", 548, 320}, Region::ring(kSocketX, kSocketY, 38, 48), Expect::Covers,
                   "the socket's rim is solid wherever a mirror may end"});
    for (int k = 1; k <= 4; ++k)
        for (double scale : kRestingScales) {
            const Placed mirror{"p6_mirror_" + std::to_string(k) + ".png", kSocketX, kSocketY, 0, scale};
            std::ostringstream name;
            name << "mirror " << k << " at scale " << scale;
            out.push_back({mirror, Region::ring(kSocketX, kSocketY, 0, 37), Expect::Covers, name.str() + " covers the socket's hole"});
            out.push_back({mirror, Region::ring(kSocketX, kSocketY, 48, 56), Expect::Clear, name.str() + " ends on the socket's rim"});
        }
    // The snack choice screen: each trophy, where the scene puts it, has its foot within a few
    // points of the top of the shelf or stand the background draws under it.
    for (const Trophy& t : kTrophies)
        out.push_back({t.picture, Region::box(t.x - t.foot, t.top, t.x + t.foot, t.top + 4), Expect::Holds,
                       t.what + " stands with its foot on the top of what holds it, at y " + std::to_string(int(t.top))});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PackMotion, ::testing::ValuesIn(cases()), [](const auto& test) {
    std::string name = std::to_string(test.index) + "_" + test.param.picture.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
