// Recompressing the pack's PNGs must never change a pixel or lose a picture: whatever the
// optimizer does, the file ends as it was or as a smaller file with the same pixels.

#include "png_shrink.h"
#include "surface.h"

#include "../harness/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace make_assets;

// A picture with soft edges and a gradient, as the renderer makes them, saved as libpng's
// defaults write it, so an optimizer has something to win.
void writeSoftPicture(const fs::path& path, std::uint8_t red) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = red;
            p[1] = static_cast<std::uint8_t>(x * 2);
            p[2] = static_cast<std::uint8_t>(y * 3);
            p[3] = static_cast<std::uint8_t>(x < 8 ? x * 32 : 255);
        }
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.string().c_str()), 0);
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct ShrinkCase {
    const char* name;
    std::vector<std::string> optimizer;  // "OTHER" stands for a picture with other pixels
    const char* problem;                 // "" when done
};

// The case's name in listings, not its bytes.
void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.name; }

class PngShrink : public ::testing::TestWithParam<ShrinkCase> {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

// An optimizer that breaks a picture, fails, is missing or wins nothing leaves the file as it was.
TEST_P(PngShrink, KeepsThePictureWhenTheOptimizerDoesNotHelp) {
    const ShrinkCase& c = GetParam();
    TempFolder folder;
    const fs::path file = folder.path() / "p.png";
    writeSoftPicture(file, 200);
    writeSoftPicture(folder.path() / "other.png", 10);
    const std::string before = bytesOf(file);
    auto optimizer = c.optimizer;
    for (auto& a : optimizer)
        if (a == "OTHER") a = (folder.path() / "other.png").string();

    const std::string problem = shrinkPng(file, optimizer);
    if (std::string(c.problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_FALSE(fs::exists(folder.path() / "p.shrinking.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Optimizers, PngShrink,
    ::testing::Values(
        // sh -c SCRIPT ARG...: the copy's path is the last argument, "$1" after OTHER's "$0".
        ShrinkCase{"changes_pixels", {"sh", "-c", "cp \"$0\" \"$1\"", "OTHER"}, "changed its pixels"},
        ShrinkCase{"fails", {"sh", "-c", "exit 3"}, "failed (status 3)"},
        ShrinkCase{"is_missing", {"pellavo-no-such-optimizer"}, "cannot run pellavo-no-such-optimizer"},
        ShrinkCase{"leaves_a_broken_file", {"sh", "-c", "head -c 40 \"$0\" > \"$0.cut\" && mv \"$0.cut\" \"$0\""},
                   "changed its pixels"},
        ShrinkCase{"makes_it_larger", {"sh", "-c", "printf 'trailing bytes' >> \"$0\""}, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PngShrinkOptiPng, MakesTheFileSmallerWithTheSamePixels) {
    if (!onPath("optipng")) GTEST_SKIP() << "optipng is not installed (tools/deps.sh --assets)";
    IMG_Init(IMG_INIT_PNG);
    TempFolder folder;
    const fs::path file = folder.path() / "p.png";
    writeSoftPicture(file, 200);
    writeSoftPicture(folder.path() / "original.png", 200);

    ASSERT_EQ(shrinkPng(file), "");
    EXPECT_LT(fs::file_size(file), fs::file_size(folder.path() / "original.png"));
    SurfacePtr shrunk(IMG_Load(file.string().c_str()));
    SurfacePtr original(IMG_Load((folder.path() / "original.png").string().c_str()));
    ASSERT_TRUE(shrunk && original);
    ASSERT_EQ(shrunk->format->format, original->format->format);
    for (int y = 0; y < original->h; ++y)
        ASSERT_EQ(std::string(static_cast<const char*>(shrunk->pixels) + y * shrunk->pitch, original->w * 4),
                  std::string(static_cast<const char*>(original->pixels) + y * original->pitch, original->w * 4))
            << "row " << y;
}

}  // namespace
