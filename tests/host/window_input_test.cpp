#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/music_state.h"
#include "engine/audio/sound_player.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/platform/link_opener.h"
#include "engine/render/design_place.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "host/gated_link_opener.h"
#include "host/grown_up_gate.h"
#include "host/mute_switch.h"
#include "host/muting_sound_player.h"
#include "host/session.h"
#include "host/window_input.h"
#include "tests/harness/temp_folder.h"

namespace {

using Kind = eng::sdl::WindowEvent::Kind;

// Design points with y going up. Desktop::event turns them over, so {968, 90} goes in as window
// pixel {968, 550}.
constexpr eng::Vec2 kRateButton{968, 90};
constexpr eng::Vec2 kPlayButton{548, 260};
constexpr eng::Vec2 kHomePlayButton{548, 370};
// Seconds of play from launch until Home takes clicks: 210 steps.
constexpr double kHomeIsUp = 3.5;

eng::Vec2 centreOf(const eng::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

// The desktop program's pieces around a headless game: the window's events go through the
// same input as in a real window (its size is the design size, so pixels are points with y
// turned over).
struct Desktop {
    // Without a gate, the link opener and the input are both given a null gate, and clicks go
    // straight to the game.
    explicit Desktop(const std::filesystem::path& settingsFile, bool withGate = true)
        : renderer(eng::sdl::SdlRenderer::createHeadless({1096, 640}, {1096, 640})),
          gate(withGate ? std::make_unique<GrownUpGate>(5, "f_MarkerFelt.ttf") : nullptr),
          session(Session::Setup{.assets = PELLAVO_ASSETS_DIR, .settingsFile = settingsFile}) {
        auto recording = std::make_unique<eng::RecordingSoundPlayer>();
        // The plain pointers are taken before each move, because the session ends up owning both
        // players. They hold only as long as the session does.
        speakers = recording.get();
        auto muting = std::make_unique<MutingSoundPlayer>(std::move(recording), [] { return getMusicState() == 0; });
        mutingPlayer = muting.get();
        Session::Backends b;
        b.renderer = renderer.get();
        b.sound = std::move(muting);
        b.links = std::make_unique<GatedLinkOpener>(system, gate.get(), session.log());
        b.drawEveryFrame = false;
        session.launch(std::move(b));
        // Comes after launch, since the settings are reached through the running director's
        // services. The stored choice is then applied before the first step.
        mute = std::make_unique<MuteSwitch>(mutingPlayer, *session.director().services().settings);
        mute->applyStored(false);
        // The callback holds `this`, so a Desktop must stay where it was built.
        input = std::make_unique<WindowInput>(session, gate.get(), mute.get(),
                                              [this](std::string_view what) { gateEvents.emplace_back(what); });
    }

    void play(double seconds) {
        // Adding 0.5 rounds to the nearest whole step: 0.5 seconds gives 30. Plain truncation
        // could lose a step when the product falls just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) input->step();
    }
    void event(Kind kind, eng::Vec2 design = {}) { input->handle({kind, {design.x, 640 - design.y}}, false); }
    void click(eng::Vec2 design) {
        event(Kind::FingerDown, design);
        event(Kind::FingerUp, design);
    }
    // Effects come first and music after, so the list is not in the order of playing.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const auto& p : speakers->played) out.push_back(p.file);
        for (const auto& p : speakers->musicPlayed) out.push_back(p.file);
        return out;
    }

    // The order of these members matters. The renderer, the link recorder and the gate are built
    // before the session that uses them. Destruction runs backwards, so the input and the mute
    // switch go before the session they point into.
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    eng::RecordingLinkOpener system;
    std::unique_ptr<GrownUpGate> gate;
    Session session;
    eng::RecordingSoundPlayer* speakers = nullptr;
    MutingSoundPlayer* mutingPlayer = nullptr;
    std::unique_ptr<MuteSwitch> mute;
    std::unique_ptr<WindowInput> input;
    std::vector<std::string> gateEvents;
};

TEST(DesktopGate, TheGameStandsStillAndHearsNothingWhileTheGateIsUp) {
    TempFolder folder;
    Desktop d(folder.path() / "settings.xml");
    d.play(kHomeIsUp);
    ASSERT_EQ(d.session.director().runningScene()->name(), "Home");
    d.click(kRateButton);
    ASSERT_TRUE(d.gate->up());
    // A click runs no step, so this is the exact time at which the gate came up.
    const double stoodAt = d.session.director().time();
    const std::size_t sounds = d.speakers->played.size();

    d.play(2.0);
    d.click(kPlayButton);  // the play button lies under the gate's panel
    d.event(Kind::FingerDown, {100, 600});
    d.event(Kind::FingerUp, {100, 600});
    // Compared exactly: 120 steps went by, and not one may have added to the clock.
    EXPECT_EQ(d.session.director().time(), stoodAt);
    EXPECT_EQ(d.speakers->played.size(), sounds);
    EXPECT_TRUE(d.system.opened.empty());

    // Back takes the gate away; the game goes on from where it stood, still on Home.
    d.event(Kind::Back);
    EXPECT_FALSE(d.gate->up());
    EXPECT_EQ(d.gateEvents, std::vector<std::string>{"cancelled"});
    d.play(0.5);
    // Only near, because the half second is a sum of 30 rounded frame intervals.
    EXPECT_NEAR(d.session.director().time(), stoodAt + 0.5, 1e-9);
    EXPECT_EQ(d.session.director().runningScene()->name(), "Home");
    EXPECT_TRUE(d.system.opened.empty());
}

TEST(DesktopGate, TheRightAnswerOpensTheStorePageInTheBrowserOnce) {
    TempFolder folder;
    Desktop d(folder.path() / "settings.xml");
    d.play(kHomeIsUp);
    d.click(kRateButton);
    const auto& q = d.gate->question();
    // The search has no bound of its own: it ends because the product is one of the choices. With
    // a = 6 and b = 7 it stops at the box showing 42.
    int right = 0;
    while (q.choices[static_cast<std::size_t>(right)] != q.a * q.b) ++right;
    d.click(centreOf(GrownUpGate::choiceBox(right)));
    EXPECT_EQ(d.gateEvents, std::vector<std::string>{"passed"});
    EXPECT_EQ(d.system.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quorrin.pellavo"});
    // Thirty more frames would show a link that is opened again on a later step.
    d.play(0.5);
    EXPECT_EQ(d.system.opened.size(), 1u);
}

TEST(DesktopMute, SilencesAtOnceBringsTheTuneBackAndIsRememberedAtTheNextLaunch) {
    TempFolder folder;
    // Both launches share this file. The inner block destroys the first Desktop before the second
    // one reads the settings.
    const auto settings = folder.path() / "settings.xml";
    {
        Desktop d(settings, false);
        d.play(kHomeIsUp);
        ASSERT_TRUE(d.speakers->music);
        // A copy, because muting empties `music` and the name is needed afterwards.
        const std::string tune = d.speakers->music->file;

        d.event(Kind::Mute);
        EXPECT_EQ(getMusicState(), 0);
        EXPECT_FALSE(d.speakers->music);
        const std::size_t heard = d.speakers->played.size();
        d.click(kRateButton);  // its click is not heard
        EXPECT_EQ(d.speakers->played.size(), heard);

        d.event(Kind::Mute);
        EXPECT_EQ(getMusicState(), 1);
        ASSERT_TRUE(d.speakers->music);
        EXPECT_EQ(d.speakers->music->file, tune);
        // The third press leaves the sound muted (0, 1, 0), which is the state the next launch
        // must find.
        d.event(Kind::Mute);
    }
    // The next launch starts muted: Home's tune is asked for but not heard, nor anything on
    // the way to the picker.
    Desktop again(settings, false);
    EXPECT_EQ(getMusicState(), 0);
    again.play(kHomeIsUp + 1.0);
    again.click(kHomePlayButton);
    again.play(3.0);
    ASSERT_EQ(again.session.director().runningScene()->name(), "ActivityPicker");
    EXPECT_TRUE(again.heard().empty());
    // The tune asked for during the silence was kept, so unmuting starts it without a new request
    // from the game.
    again.event(Kind::Mute);
    EXPECT_TRUE(again.speakers->music);
}

// Where a window's touches land in the game: the picture keeps its shape in the middle of a
// window of any other shape, and a touch that starts in the curtains reaches nothing.
struct WindowShapeCase {
    const char* name;
    eng::Size window;
    eng::DesignFit fit;
    eng::Rect picture;  // where the picture lies in the window
};

// KeepShape takes the smaller of the two scales. For 844 x 390 that is 390 / 640 = 0.609, so the
// width is 1096 * 0.609 = 668 and each side keeps (844 - 668) / 2 = 88. Sizes are rounded to whole
// pixels and a half pixel of margin is dropped: (800 - 747) / 2 gives 26.
const WindowShapeCase kWindowShapes[] = {
    {"the picture's own shape", {1096, 640}, eng::DesignFit::KeepShape, {{0, 0}, {1096, 640}}},
    {"twice as big", {2192, 1280}, eng::DesignFit::KeepShape, {{0, 0}, {2192, 1280}}},
    {"a phone held sideways", {844, 390}, eng::DesignFit::KeepShape, {{88, 0}, {668, 390}}},
    {"a phone held upright", {390, 844}, eng::DesignFit::KeepShape, {{0, 308}, {390, 228}}},
    {"a full screen of 1280 x 800", {1280, 800}, eng::DesignFit::KeepShape, {{0, 26}, {1280, 747}}},
    {"a square window", {700, 700}, eng::DesignFit::KeepShape, {{0, 145}, {700, 409}}},
    {"stretched over a phone", {844, 390}, eng::DesignFit::Stretch, {{0, 0}, {844, 390}}},
};

TEST(WindowShape, TheCentreAndTheCornersLandWhereTheGameDrawsThemAndTheMarginsReachNothing) {
    TempFolder folder;
    Desktop d(folder.path() / "settings.xml", false);
    d.play(kHomeIsUp);
    // A probe over the whole of Home that takes every touch, so none reaches the game's buttons.
    std::vector<eng::Vec2> landed;
    auto probe = std::make_unique<eng::Node>();
    // Returning true claims the touch, which is what brings its release here too. A full press
    // therefore leaves two entries, and moves leave none.
    probe->addTouchListener({.began = [&](const eng::Touch& t) {
                                 landed.push_back(t.location);
                                 return true;
                             },
                             .moved = {}, .ended = [&](const eng::Touch& t) { landed.push_back(t.location); }, .cancelled = {}});
    d.session.director().runningScene()->addChild(std::move(probe), 1000);

    for (const auto& c : kWindowShapes) {
        SCOPED_TRACE(c.name);
        d.input->fitTo(c.window, c.fit);
        EXPECT_EQ(d.input->area(), c.picture);
        // Two scales, because Stretch does not keep the shape: 844 / 1096 = 0.77 across but 390 /
        // 640 = 0.61 down.
        const float sx = c.picture.size.width / 1096, sy = c.picture.size.height / 640;
        // The reverse of the mapping under test. On the sideways phone {548, 320} becomes {88 +
        // 334, 195}, the middle of the window.
        const auto windowPoint = [&](eng::Vec2 p) {
            return eng::Vec2{c.picture.origin.x + p.x * sx, c.picture.origin.y + (640 - p.y) * sy};
        };
        // The corners lie exactly on the picture's edge, so the edge itself must count as inside.
        for (const eng::Vec2 p : {eng::Vec2{548, 320}, eng::Vec2{0, 0}, eng::Vec2{1096, 0}, eng::Vec2{0, 640},
                                  eng::Vec2{1096, 640}}) {
            landed.clear();
            d.input->handle({Kind::FingerDown, windowPoint(p)}, false);
            d.input->handle({Kind::FingerUp, windowPoint(p)}, false);
            ASSERT_EQ(landed.size(), 2u) << p.x << "," << p.y;
            for (const eng::Vec2 at : landed) {
                EXPECT_NEAR(at.x, p.x, 0.01f);
                EXPECT_NEAR(at.y, p.y, 0.01f);
            }
        }
        // In the middle of each margin: nothing, neither the press, the drag nor the release,
        // even when the drag crosses into the picture.
        const eng::Margins margins = eng::marginsAround(c.window, c.picture);
        // The margins lie left and right or above and below, and may differ by a pixel: 26 and 27
        // at 1280 x 800. They are empty where the picture fills the window.
        for (const eng::Rect& m : {margins.first, margins.second}) {
            if (m.empty()) continue;
            landed.clear();
            const eng::Vec2 inMargin{m.origin.x + m.size.width / 2, m.origin.y + m.size.height / 2};
            d.input->handle({Kind::FingerDown, inMargin}, false);
            d.input->handle({Kind::FingerMove, windowPoint({548, 320})}, false);
            d.input->handle({Kind::FingerUp, windowPoint({548, 320})}, false);
            EXPECT_TRUE(landed.empty());
        }
        // A touch that starts in the picture is followed out into the margin, to its release.
        if (margins.any()) {
            landed.clear();
            const eng::Rect& m = margins.first;
            d.input->handle({Kind::FingerDown, windowPoint({548, 320})}, false);
            d.input->handle({Kind::FingerUp, {m.origin.x + m.size.width / 2, m.origin.y + m.size.height / 2}}, false);
            ASSERT_EQ(landed.size(), 2u);
            // The release is not clamped to the design. On the sideways phone it comes at x = 44,
            // which maps to (44 - 88) * 1096 / 668, about -72.
            EXPECT_FALSE(eng::Rect({{0, 0}, {1096, 640}}).contains(landed[1]));
        }
    }
    EXPECT_EQ(d.session.director().runningScene()->name(), "Home");
}

}  // namespace
