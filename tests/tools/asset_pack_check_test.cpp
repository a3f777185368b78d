// The pack's checks catch what would look wrong or sound wrong in the game: a blank or
// wrong-sized picture, a sound that clips, is silent or is far too long, and a pack file that is
// no longer what its source makes.

#include "check_pack.h"
#include "manifest.h"
#include "pictures.h"
#include "sounds.h"
#include "source_record.h"
#include "surface.h"

#include "../harness/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace make_assets;

Entry picture(std::string file, std::string shape, int width = 8, int height = 6) {
    return {.file = std::move(file), .kind = Kind::Picture, .width = width, .height = height, .shape = std::move(shape)};
}

// Writes an RGBA picture whose pixel (x, y) is paint(x, y) as 0xRRGGBBAA.
void writePicture(const fs::path& path, int width, int height, const std::function<std::uint32_t(int, int)>& paint) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
    ASSERT_TRUE(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = paint(x, y);
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.string().c_str()), 0);
}

struct PictureCase {
    const char* name;
    const char* shape;
    std::function<std::uint32_t(int, int)> paint;
    int width, height;
    const char* problem;  // "" when the picture is right
};

class PictureCheck : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCheck, SaysWhatIsWrongWithAPicture) {
    const PictureCase& c = GetParam();
    TempFolder folder;
    writePicture(folder.path() / "p.png", c.width, c.height, c.paint);
    const std::string problem = pictureProblem(picture("p.png", c.shape), folder.path() / "p.png");
    if (std::string(c.problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

const auto kFlatRed = [](int, int) { return 0xe8505bffu; };
const auto kClear = [](int, int) { return 0x00000000u; };
const auto kDot = [](int x, int y) { return x == 3 && y == 2 ? 0xffffffffu : 0x00000000u; };
const auto kVeil = [](int, int) { return 0x000000b8u; };

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCheck,
    ::testing::Values(PictureCase{"a_drawing", "rect", kDot, 8, 6, ""},
                      PictureCase{"one_colour_all_over", "rect", kFlatRed, 8, 6, "is blank: one colour all over"},
                      PictureCase{"nothing_at_all", "button", kClear, 8, 6, "is blank: fully transparent"},
                      PictureCase{"a_veil_may_be_one_colour", "veil", kVeil, 8, 6, ""},
                      PictureCase{"a_clear_picture_is_nothing", "clear", kClear, 8, 6, ""},
                      PictureCase{"a_clear_picture_that_shows_something", "clear", kDot, 8, 6, "should be fully transparent"},
                      PictureCase{"another_size", "rect", kDot, 9, 6, "is 9x6, the manifest says 8x6"}),
    [](const auto& info) { return std::string(info.param.name); });

// 16-bit mono PCM WAV of `seconds` of a sine at `amplitude` (1.0 is full scale), for the decoder.
void writeTone(const fs::path& path, double seconds, double amplitude) {
    const int rate = 22050;
    const auto count = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> samples(count);
    for (std::uint32_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(amplitude * std::sin(i * 0.2), -1.0, 1.0) * 32767));
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((value >> (8 * b)) & 0xff));
    };
    out << "RIFF";
    put(36 + count * 2, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(count * 2, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(count * 2));
}

struct SoundCase {
    const char* name;
    const char* note;
    double seconds, amplitude;
    const char* problem;
};

class SoundCheck : public ::testing::TestWithParam<SoundCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(openDecoder(), ""); }
    static void TearDownTestSuite() { closeDecoder(); }
};

TEST_P(SoundCheck, SaysWhatIsWrongWithASound) {
    const SoundCase& c = GetParam();
    TempFolder folder;
    writeTone(folder.path() / "s.wav", c.seconds, c.amplitude);
    const Entry entry{.file = "s.mp3", .kind = Kind::Sound, .note = c.note};
    const std::string problem = soundProblem(entry, folder.path() / "s.wav");
    if (std::string(c.problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundCheck,
    ::testing::Values(SoundCase{"a_soft_short_effect", "click of every tap", 0.3, 0.5, ""},
                      SoundCase{"a_peak_at_full_scale_clips", "click of every tap", 0.3, 1.2, "is too loud"},
                      SoundCase{"a_peak_just_over_minus_one_dbfs", "click of every tap", 0.3, 0.9, "is too loud"},
                      SoundCase{"a_whisper_nobody_hears", "click of every tap", 0.3, 0.01, "is nearly silent"},
                      SoundCase{"an_effect_that_drags_on", "click of every tap", 5.0, 0.5, "lasts 5"},
                      SoundCase{"a_tune_that_loops", "home tune, looped", 8.0, 0.5, ""},
                      SoundCase{"a_tune_too_short_to_loop_gently", "home tune, looped", 1.0, 0.5, "lasts 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A made pack of one picture, its SVG source and the record, as tools/make_assets.sh leaves them.
class MadePack : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root() / "pack");
        fs::create_directories(root() / "art");
        folder.write("art/dot.png.svg", "<svg/>");
        writePicture(root() / "pack" / "dot.png", 8, 6, kDot);
        ASSERT_EQ(writeRecord(root() / "made_from.tsv",
                              {{"dot.png", "art/dot.png.svg", *hashOfFile(root() / "art/dot.png.svg"),
                                *hashOfFile(root() / "pack/dot.png")}}),
                  "");
    }
    const fs::path& root() const { return folder.path(); }
    std::vector<std::string> problems() const {
        return checkPack({picture("dot.png", "rect")}, root() / "pack", root() / "made_from.tsv");
    }

    TempFolder folder;
};

TEST_F(MadePack, MatchesItsSourcesAsMade) { EXPECT_EQ(problems(), std::vector<std::string>{}); }

TEST_F(MadePack, AnEditedSourceNamesItsStaleFile) {
    folder.write("art/dot.png.svg", "<svg><circle r='3'/></svg>");
    EXPECT_EQ(problems(), std::vector<std::string>{"dot.png: stale: art/dot.png.svg changed since the pack was made"});
}

TEST_F(MadePack, APackFileNotMadeFromItsSourceIsNamed) {
    writePicture(root() / "pack" / "dot.png", 8, 6, [](int x, int) { return x < 4 ? 0xffffffffu : 0u; });
    EXPECT_EQ(problems(), std::vector<std::string>{"dot.png: differs from the file made from art/dot.png.svg"});
}

TEST_F(MadePack, APictureWithoutASourceIsNamed) {
    writePicture(root() / "pack" / "new.png", 8, 6, kDot);
    const auto found = checkPack({picture("dot.png", "rect"), picture("new.png", "rect")}, root() / "pack",
                                 root() / "made_from.tsv");
    EXPECT_EQ(found, std::vector<std::string>{"new.png: not made from a source (no line in made_from.tsv)"});
}

}  // namespace
