// The pack's checks catch what would look wrong or sound wrong in the game: a blank or
// wrong-sized picture, a sound that clips, is silent, is far too long, is louder than the tune or
// clicks where it loops, and a pack file that is no longer what its source makes.

#include "check_pack.h"
#include "cuts.h"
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
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace make_assets;

// The default 8x6 is the size the manifest asks for, whatever size the file on disk has, so a test
// gets a size mismatch by writing a picture of another size.
Entry picture(std::string file, std::string shape, int width = 8, int height = 6) {
    return {.file = std::move(file), .kind = Kind::Picture, .width = width, .height = height, .shape = std::move(shape)};
}

// Writes an RGBA picture whose pixel (x, y) is paint(x, y) as 0xRRGGBBAA.
void writePicture(const fs::path& path, int width, int height, const std::function<std::uint32_t(int, int)>& paint) {
    // RGBA8888 is a packed format with red in the top byte of each 32-bit word, so paint's
    // 0xRRGGBBAA values can be stored as they are on a machine of either byte order.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888));
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs on.
    ASSERT_TRUE(surface);
    // The pitch counts bytes, so it is divided by 4 to step in pixels: with a pitch of 32, pixel
    // (3, 2) is word 2 * 8 + 3 = 19.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = paint(x, y);
    ASSERT_EQ(IMG_SavePNG(surface.get(), path.string().c_str()), 0);
}

// The width and height here are those of the written file; the entry it is checked against keeps
// picture()'s 8x6.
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
    // No cut is passed, so the file's own size has to equal the manifest's.
    const std::string problem = pictureProblem(picture("p.png", c.shape), folder.path() / "p.png");
    // A right picture needs its own exact comparison, because find("") succeeds in any string and
    // would let every problem through.
    if (std::string(c.problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

const auto kFlatRed = [](int, int) { return 0xe8505bffu; };
const auto kClear = [](int, int) { return 0x00000000u; };
// One white pixel on a clear ground is the smallest picture that is neither one colour nor empty;
// the cut tests below use it again for a 1x1 box.
const auto kDot = [](int x, int y) { return x == 3 && y == 2 ? 0xffffffffu : 0x00000000u; };
// Black at alpha 0xb8, which is 184 of 255: one colour all over, yet neither opaque nor clear.
const auto kVeil = [](int, int) { return 0x000000b8u; };

// The shape decides which rule holds. A single colour is a fault in a "rect" but fine in a "veil",
// and full transparency is a fault in a "button" but required of a "clear". The last case writes 9
// columns against the manifest's 8.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCheck,
    ::testing::Values(PictureCase{"a_drawing", "rect", kDot, 8, 6, ""},
                      PictureCase{"one_colour_all_over", "rect", kFlatRed, 8, 6, "is blank: one colour all over"},
                      PictureCase{"nothing_at_all", "button", kClear, 8, 6, "is blank: fully transparent"},
                      PictureCase{"a_veil_may_be_one_colour", "veil", kVeil, 8, 6, ""},
                      PictureCase{"a_clear_picture_is_nothing", "clear", kClear, 8, 6, ""},
                      PictureCase{"a_clear_picture_that_shows_something", "clear", kDot, 8, 6, "should be fully transparent"},
                      PictureCase{"another_size", "rect", kDot, 9, 6, "is 9x6, the manifest says 8x6"}),
    [](const auto& test) { return std::string(test.param.name); });

struct CutCase {
    const char* name;
    std::function<std::uint32_t(int, int)> paint;
    // The values of a Cut run: full width, full height, left, top, width, height. The left and top
    // count from the picture's top-left corner.
    std::optional<Cut> cut;  // nothing: the picture is copied whole
};

class PictureImport : public ::testing::TestWithParam<CutCase> {};

// Rendered pictures are cut to the box of their pixels with any opacity; the cut file holds
// exactly those pixels and passes the checks at the manifest's size.
TEST_P(PictureImport, CutsAPictureToWhatItShows) {
    const CutCase& c = GetParam();
    TempFolder rendered, pack;
    writePicture(rendered.path() / "p.png", 8, 6, c.paint);
    // The entry needs the shape "clear" for the picture with nothing in it, or the check would
    // call it blank. Its cut is 1x1 at left 0; the dot's cut is 1x1 as well, but at left 3, so the
    // dot stays a "rect".
    const Entry entry = picture("p.png", c.cut && c.cut->width == 1 && c.cut->height == 1 && c.cut->left == 0 ? "clear" : "rect");
    const Imported imported = importPicture(entry, rendered.path() / "p.png", pack.path());
    ASSERT_EQ(imported.problem, "");
    EXPECT_EQ(imported.cut, c.cut);
    // A picture copied whole has no cut, and the null pointer makes the check measure the file
    // itself against the manifest.
    EXPECT_EQ(pictureProblem(entry, pack.path() / "p.png", imported.cut ? &*imported.cut : nullptr), "");

    SurfacePtr loaded(IMG_Load((pack.path() / "p.png").string().c_str()));
    ASSERT_TRUE(loaded);
    // The loader picks the surface format to suit the file, so the pixels are converted to the
    // packed layout paint uses before whole words are compared.
    SurfacePtr made(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0));
    // Without a cut the box is the full 8x6 picture, so the loops below then compare every pixel.
    const Cut box = c.cut.value_or(Cut{8, 6, 0, 0, 8, 6});
    // The sizes must match before the loops run, since they index the surface by the box and would
    // read past the end of a smaller one.
    ASSERT_EQ(made->w, box.width);
    ASSERT_EQ(made->h, box.height);
    for (int y = 0; y < box.height; ++y)
        for (int x = 0; x < box.width; ++x) {
            // The file's corner stands for (left, top) of the rendered picture: for the block of
            // colours, pixel (0, 0) of the file must equal paint(2, 1).
            const std::uint32_t want = c.paint(box.left + x, box.top + y);
            const std::uint32_t got = static_cast<const std::uint32_t*>(made->pixels)[y * made->pitch / 4 + x];
            // Fully clear pixels may keep any colour.
            if ((want & 0xff) != 0 || (got & 0xff) != 0) {
                ASSERT_EQ(got, want) << "at " << x << ", " << y;
            }
        }
}

// Alpha 1 in two opposite corners stretches the box to all of 8x6, so nothing is cut. A cutter
// that ignored such faint pixels would find an empty picture instead.
const auto kFaintCorners = [](int x, int y) { return (x == 0 && y == 0) || (x == 7 && y == 5) ? 0x10203001u : 0u; };
const auto kStripes = [](int x, int) { return x % 2 ? 0xe8505bffu : 0x2050a0ffu; };
// Red grows with x and green with y, so each of the 15 pixels has its own colour, such as
// 0x22416080 at (2, 1). A cut that is shifted, mirrored or has its axes swapped therefore can't
// pass.
const auto kBlock = [](int x, int y) {
    return x >= 2 && x <= 6 && y >= 1 && y <= 3 ? 0x20406080u + static_cast<std::uint32_t>(x << 24 | y << 16) : 0u;
};

// The block covers x 2 to 6 and y 1 to 3, hence a 5x3 cut at (2, 1). A clear picture has no box at
// all, and a PNG can't be 0x0, so one pixel is kept.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureImport,
    ::testing::Values(CutCase{"one_dot", kDot, Cut{8, 6, 3, 2, 1, 1}},
                      CutCase{"a_block_of_colours", kBlock, Cut{8, 6, 2, 1, 5, 3}},
                      CutCase{"the_faintest_pixel_counts", kFaintCorners, std::nullopt},
                      CutCase{"nothing_clear_around_it", kStripes, std::nullopt},
                      CutCase{"a_clear_picture_keeps_one_pixel", kClear, Cut{8, 6, 0, 0, 1, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each wrong cut differs from the right one in a single number, so each message can come from one
// comparison only: 4 against the file's width of 3, then 9 against the manifest's 8.
TEST(PictureImport, ACutFileIsCheckedAgainstItsCutAndTheManifest) {
    TempFolder folder;
    writePicture(folder.path() / "p.png", 3, 2, kFlatRed);
    const Entry entry = picture("p.png", "rect");
    const Cut right{8, 6, 1, 1, 3, 2};
    EXPECT_EQ(pictureProblem(entry, folder.path() / "p.png", &right), "") << "one colour, but clear around its cut";
    const Cut otherSize{8, 6, 1, 1, 4, 2};
    EXPECT_NE(pictureProblem(entry, folder.path() / "p.png", &otherSize).find("its cut says 4x2"), std::string::npos);
    const Cut otherWhole{9, 6, 1, 1, 3, 2};
    EXPECT_NE(pictureProblem(entry, folder.path() / "p.png", &otherWhole).find("the manifest says 8x6"), std::string::npos);
}

// 16-bit mono PCM WAV of `seconds` of a sine at `amplitude` (1.0 is full scale), for the decoder;
// faded in and out over 10 ms, or cut off at both ends.
void writeTone(const fs::path& path, double seconds, double amplitude, bool faded = true) {
    const int rate = 22050;
    // The count is rounded down: 0.03 s is 661.5 samples and gives 661.
    const auto count = static_cast<std::uint32_t>(seconds * rate);
    // 10 ms is 220.5 samples.
    const double fade = rate * 0.01;
    std::vector<std::int16_t> samples(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The lower of two ramps, one rising from the first sample and one falling to the last,
        // held at 1. Both end samples are exactly 0, and full amplitude is reached after 221
        // samples.
        const double edge = faded ? std::min({1.0, i / fade, (count - 1 - i) / fade}) : 1.0;
        // Starts a quarter turn in, so a tune cut off at both ends jumps at its loop point.
        const double value = amplitude * edge * std::sin(i * 0.2 + 1.5);
        // Clamping comes before the conversion, so an amplitude of 1.2 flattens at 32767, as
        // clipped sound does, where the plain cast would wrap round to negative values.
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    }
    // Binary mode keeps sample bytes that happen to equal a newline from being expanded on
    // Windows.
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires, whatever the host's byte order: the rate 22050
    // is 0x5622 and goes out as 22 56 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int b = 0; b < bytes; ++b) out.put(static_cast<char>((value >> (8 * b)) & 0xff));
    };
    out << "RIFF";
    // The size of all that follows this field: 36 bytes of headers and two bytes a sample. For 8 s
    // that is 36 + 352800 = 352836.
    put(36 + count * 2, 4);
    out << "WAVEfmt ";
    // In order: the length of this block, PCM, one channel, samples a second, bytes a second,
    // bytes a sample, bits a sample. The order and widths are fixed by the format.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(count * 2, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(count * 2));
}

struct SoundCase {
    const char* name;
    // The note is the only part of the entry that differs between effects and tunes here, and it
    // decides which length limits apply and whether the loop point is checked.
    const char* note;
    double seconds, amplitude;
    const char* problem;
    // It comes last and has a default, so only the rows that need hard ends have to name it.
    bool faded = true;
};

class SoundCheck : public ::testing::TestWithParam<SoundCase> {
protected:
    // The decoder is opened once for the whole suite. Suites run one after another, so each of the
    // sound suites can open and close it in turn.
    static void SetUpTestSuite() { ASSERT_EQ(openDecoder(), ""); }
    static void TearDownTestSuite() { closeDecoder(); }
};

TEST_P(SoundCheck, SaysWhatIsWrongWithASound) {
    const SoundCase& c = GetParam();
    TempFolder folder;
    writeTone(folder.path() / "s.wav", c.seconds, c.amplitude, c.faded);
    // The entry's name differs from the file written: the sound is read from the path passed
    // beside it.
    const Entry entry{.file = "s.mp3", .kind = Kind::Sound, .note = c.note};
    const std::string problem = soundProblem(entry, folder.path() / "s.wav");
    if (std::string(c.problem).empty())
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
}

// In decibels, 0.5 peaks at about -6 dBFS and passes, 0.9 at -0.9 is just over the limit of -1,
// and 0.01 at -40 counts as silent. Hard ends are tried with both notes: they pass in an effect
// and fail in a looped tune.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundCheck,
    ::testing::Values(SoundCase{"a_soft_short_effect", "click of every tap", 0.3, 0.5, ""},
                      SoundCase{"a_peak_at_full_scale_clips", "click of every tap", 0.3, 1.2, "is too loud"},
                      SoundCase{"a_peak_just_over_minus_one_dbfs", "click of every tap", 0.3, 0.9, "is too loud"},
                      SoundCase{"a_whisper_nobody_hears", "click of every tap", 0.3, 0.01, "is nearly silent"},
                      SoundCase{"an_effect_that_drags_on", "click of every tap", 5.0, 0.5, "lasts 5"},
                      SoundCase{"a_blip_too_short_to_hear", "click of every tap", 0.03, 0.5, "not 0.05 to 3 s"},
                      SoundCase{"an_effect_may_stop_short", "click of every tap", 0.3, 0.5, "", false},
                      SoundCase{"a_tune_that_loops", "home tune, looped", 8.0, 0.5, ""},
                      SoundCase{"a_tune_too_short_to_loop_gently", "home tune, looped", 6.0, 0.5, "lasts 6"},
                      SoundCase{"a_tune_too_long_for_its_loop", "home tune, looped", 45.0, 0.5, "lasts 45"},
                      SoundCase{"a_tune_cut_off_clicks_as_it_loops", "home tune, looped", 8.0, 0.5,
                                "clicks where it loops", false}),
    [](const auto& test) { return std::string(test.param.name); });

struct LoudnessCase {
    const char* name;
    double tune, effect;  // peak amplitudes
    bool withTune;
    const char* problem;
};

class EffectLoudness : public ::testing::TestWithParam<LoudnessCase> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(openDecoder(), ""); }
    static void TearDownTestSuite() { closeDecoder(); }
};

TEST_P(EffectLoudness, NoEffectIsLouderThanTheTune) {
    const LoudnessCase& c = GetParam();
    TempFolder folder;
    // The tune is written in every case but listed only when withTune is set, so the last case
    // shows that the comparison goes by the list and not by what lies in the folder.
    writeTone(folder.path() / "tune.wav", 8.0, c.tune);
    writeTone(folder.path() / "tap.wav", 0.3, c.effect);
    // The effect is listed ahead of the tune, so the result can't depend on the tune being met
    // first.
    std::vector<Entry> sounds{{.file = "tap.wav", .kind = Kind::Sound, .note = "click of every tap"}};
    if (c.withTune) sounds.push_back({.file = "tune.wav", .kind = Kind::Sound, .note = "home tune, looped"});
    // The whole list is compared, so a second problem with either sound would fail the case too.
    const auto problems = checkSounds(sounds, folder.path());
    if (std::string(c.problem).empty())
        EXPECT_EQ(problems, std::vector<std::string>{});
    else
        EXPECT_EQ(problems, std::vector<std::string>{std::string("tap.wav: ") + c.problem});
}

// The decibels follow from the amplitudes: 20 * log10(0.6) is -4.4 and 20 * log10(0.3) is -10.5.
// Equal peaks are allowed.
INSTANTIATE_TEST_SUITE_P(
    Sounds, EffectLoudness,
    ::testing::Values(LoudnessCase{"a_softer_effect", 0.6, 0.3, true, ""},
                      LoudnessCase{"an_effect_as_loud_as_the_tune", 0.6, 0.6, true, ""},
                      LoudnessCase{"an_effect_over_the_tune", 0.3, 0.6, true,
                                   "is louder than the looped tune: it peaks at -4.4 dBFS, the tune at -10.5 dBFS"},
                      LoudnessCase{"no_tune_to_compare_with", 0.3, 0.6, false, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// A made pack of one picture, its SVG source and the record, as tools/make_assets.sh leaves them.
class MadePack : public ::testing::Test {
protected:
    // The order matters: the folders must exist before anything is saved in them, and the record
    // comes last because it holds the hashes of both finished files. The SVG needn't draw the dot,
    // as only its hash is compared.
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
        return checkPack({picture("dot.png", "rect")}, root() / "pack", {root() / "made_from.tsv"});
    }

    TempFolder folder;
};

TEST_F(MadePack, MatchesItsSourcesAsMade) { EXPECT_EQ(problems(), std::vector<std::string>{}); }

TEST_F(MadePack, AnEditedSourceNamesItsStaleFile) {
    // Only the source changes, so its hash no longer fits the record while the pack file's still
    // does.
    folder.write("art/dot.png.svg", "<svg><circle r='3'/></svg>");
    EXPECT_EQ(problems(), std::vector<std::string>{"dot.png: stale: art/dot.png.svg changed since the pack was made"});
}

TEST_F(MadePack, APackFileNotMadeFromItsSourceIsNamed) {
    // The new picture has the right size and two colours, so it passes the picture checks and only
    // its hash gives it away.
    writePicture(root() / "pack" / "dot.png", 8, 6, [](int x, int) { return x < 4 ? 0xffffffffu : 0u; });
    EXPECT_EQ(problems(), std::vector<std::string>{"dot.png: differs from the file made from art/dot.png.svg"});
}

TEST_F(MadePack, APictureWithoutASourceIsNamed) {
    writePicture(root() / "pack" / "new.png", 8, 6, kDot);
    // Both files are sound pictures and dot.png is still recorded, so the missing line is the only
    // problem left to report.
    const auto found = checkPack({picture("dot.png", "rect"), picture("new.png", "rect")}, root() / "pack",
                                 {root() / "made_from.tsv"});
    EXPECT_EQ(found, std::vector<std::string>{"new.png: not made from a source (no line in made_from.tsv)"});
}

// The pictures' record and the sounds' record, kept apart by the tools that make them, are read
// together: a sound of the pack (one of the committed ones) is checked against its recipe.
class PackWithASound : public MadePack {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(openDecoder(), ""); }
    static void TearDownTestSuite() { closeDecoder(); }
    void SetUp() override {
        // The base must be set up first: it makes the pack folder that the sound is copied into.
        MadePack::SetUp();
        fs::create_directories(root() / "sounds");
        folder.write("sounds/m_click.sound", "length 0.1\n");
        fs::copy_file(fs::path(PELLAVO_ASSETS_DIR) / "m_click.mp3", root() / "pack" / "m_click.mp3");
        ASSERT_EQ(writeRecord(root() / "sounds_made_from.tsv",
                              {{"m_click.mp3", "sounds/m_click.sound", *hashOfFile(root() / "sounds/m_click.sound"),
                                *hashOfFile(root() / "pack/m_click.mp3")}}),
                  "");
    }
    // This hides the base's problems() without arguments, so each test here has to say which
    // records it reads.
    std::vector<std::string> problems(std::vector<fs::path> records) const {
        const Entry click{.file = "m_click.mp3", .kind = Kind::Sound, .note = "click of every tap"};
        return checkPack({picture("dot.png", "rect"), click}, root() / "pack", records);
    }
};

TEST_F(PackWithASound, MatchesBothRecords) {
    EXPECT_EQ(problems({root() / "made_from.tsv", root() / "sounds_made_from.tsv"}), std::vector<std::string>{});
}

TEST_F(PackWithASound, AnEditedRecipeNamesItsStaleSound) {
    folder.write("sounds/m_click.sound", "length 0.2\n");
    EXPECT_EQ(problems({root() / "made_from.tsv", root() / "sounds_made_from.tsv"}),
              std::vector<std::string>{"m_click.mp3: stale: sounds/m_click.sound changed since the pack was made"});
}

TEST_F(PackWithASound, ASoundInNeitherRecordIsNamed) {
    // The sounds' record is left out on purpose; the picture is still found in its own, so only
    // the sound is named.
    EXPECT_EQ(problems({root() / "made_from.tsv"}),
              std::vector<std::string>{"m_click.mp3: not made from a source (no line in made_from.tsv)"});
}

}  // namespace
