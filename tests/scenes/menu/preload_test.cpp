#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/start_hook.h"
#include "engine/render/renderer.h"
#include "scenes/activities.h"
#include "scenes/menu/loading_screen.h"
#include "tests/harness/game_harness.h"
#include "tests/harness/passing_renderer.h"
#include "tests/harness/temp_folder.h"
#include "engine/scene/asset_preloader.h"

namespace {

using namespace eng;

// Passes everything on and counts each picture file decoded, on whichever thread.
class DecodeCounter final : public PassingRenderer {
public:
    std::atomic<int> decodes{0};
    // Decodes on the thread that made the counter, which steps the game.
    std::atomic<int> decodesHere{0};
    // The files decoded so far, in order.
    std::vector<std::string> files() {
        std::lock_guard lock(mutex_);
        return files_;
    }

    std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file) override {
        note(file);
        return PassingRenderer::loadPicture(file);
    }
    std::unique_ptr<DecodedPicture> decodePicture(const std::filesystem::path& file) override {
        note(file);
        return PassingRenderer::decodePicture(file);
    }

private:
    void note(const std::filesystem::path& file) {
        std::lock_guard lock(mutex_);
        ++decodes;
        if (std::this_thread::get_id() == owner_) ++decodesHere;
        files_.push_back(file.filename().string());
    }
    const std::thread::id owner_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::vector<std::string> files_;
};

// The counter comes first, so that it outlives the harness's loader threads, which may still
// be decoding through it while the harness goes.
struct CounterFirst {
    DecodeCounter counter;
};

// The game on a harness whose pictures are decoded through the counter.
class CountedGame : public CounterFirst, public GameHarness {
public:
    explicit CountedGame(std::filesystem::path assets = PELLAVO_ASSETS_DIR)
        : GameHarness(Options{.boot = false, .assets = std::move(assets)}) {
        counter.passTo(*director().services().renderer);
        director().services().renderer = &counter;
    }
    void boot() {
        pellavo_android_app_init(nullptr);
        if (GameApp* app = currentGameApp()) app->launchFinished(director());
    }
    // Opens the loading screen for activity `index`, as the picker does.
    void load(int index) {
        settings().setInt("character", index);
        director().runWithScene(LoadingScreen::createScene(director()));
    }
    // Steps until `scene` is asked for, then through its fade and first second. None of the
    // pictures it shows may be decoded from the start of the frame that builds it on (what is
    // decoded meanwhile is the screen after it, loading ahead). On the virtual clock a second
    // passes in no time, so each frame before lets the loader finish what it was asked for
    // ahead, as a second of real time would. Nothing is ever decoded on the thread that steps.
    void opensWithoutDecoding(const std::string& scene) {
        for (int frame = 0; frame < 600; ++frame) {
            const std::size_t before = counter.files().size();
            frames(1);
            if (sceneStarts.empty() || sceneStarts.back().name != scene) {
                director().preloader().finish();
                continue;
            }
            advance(2.0);
            const auto shown = picturesShownBy(*director().runningScene());
            const auto files = counter.files();
            std::string late;
            for (std::size_t i = before; i < files.size(); ++i)
                if (shown.contains(files[i])) late += files[i] + " ";
            EXPECT_EQ(late, "") << scene << " waited for these";
            EXPECT_EQ(counter.decodesHere, 0);
            return;
        }
        ADD_FAILURE() << scene << " never opened";
    }

    static std::set<std::string> picturesShownBy(const Node& root) {
        std::set<std::string> out;
        std::function<void(const Node&)> walk = [&](const Node& n) {
            NodeDump d;
            n.describe(d);
            if (!d.picture.empty()) out.insert(d.picture);
            for (const auto& c : n.children()) walk(*c);
        };
        walk(root);
        return out;
    }
};

// What the next scene shows is read while the screen before it is up: the frame that builds
// it, and the frames after, decode nothing.
TEST(Preload, HomeAndItsExitDialogAreReadDuringTheSplash) {
    CountedGame game;
    game.boot();
    game.opensWithoutDecoding("Home");
    game.director().preloader().finish();  // what Home loads ahead for the picker
    const auto before = game.counter.files().size();
    game.back();  // the exit dialog opens
    game.advance(1.0);
    EXPECT_EQ(game.counter.files().size(), before);
}

TEST(Preload, EachActivityIsReadDuringTheLoadingScreen) {
    for (std::size_t i = 0; i < activities().size(); ++i) {
        const std::string scene(activities()[i].sceneName);
        CountedGame game;
        game.load(static_cast<int>(i));
        game.opensWithoutDecoding(scene);
        EXPECT_EQ(game.sceneName(), scene);
    }
}

int linesAbout(const GameHarness& h, const std::string& text) {
    int n = 0;
    for (const auto& e : h.log.entries)
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

// A picture that is missing or cannot be decoded is reported once, as without loading ahead,
// and the activity still opens.
TEST(Preload, ABadPictureIsReportedOnceAndTheActivityStillOpens) {
    TempFolder folder;
    const auto assets = folder.path() / "assets";
    std::filesystem::copy(PELLAVO_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "p4_bg.png", std::ios::binary | std::ios::trunc) << "not a picture";
    std::filesystem::remove(assets / "p4_bar.png");

    CountedGame game(assets);
    game.load(3);
    game.frames(6 * 60);
    EXPECT_EQ(game.sceneName(), "PictureBoard");
    EXPECT_NE(game.layer<Layer>(), nullptr);
    EXPECT_EQ(linesAbout(game, "unreadable picture: p4_bg.png"), 1);
    EXPECT_EQ(std::count(game.missingAssets.begin(), game.missingAssets.end(), "p4_bar.png"), 1);
}

}  // namespace
