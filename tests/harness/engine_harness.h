#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/core/asset_locator.h"
#include "engine/platform/java_calls.h"
#include "engine/platform/link_opener.h"
#include "engine/platform/log.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "tests/harness/temp_folder.h"

namespace eng {
class Renderer;
}

// Runs the engine alone on the virtual clock with recording sound, log, Java and link backends
// and a settings file of its own, and plays it like a child would. Engine tests use it as it
// is; the game's tests use GameHarness, which boots the game on top of it.
class EngineHarness {
public:
    struct Options {
        // Draw every frame (screenshots); off by default, pictures are still decoded.
        bool drawing = false;
        std::filesystem::path assets = PELLAVO_ASSETS_DIR;
    };

    EngineHarness();
    explicit EngineHarness(Options options);
    virtual ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    eng::Director& director() { return *director_; }
    eng::SettingsStore& settings() { return *settings_; }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    // Opens the settings file again, as the next launch would.
    void reopenSettings();

    // --- time -----------------------------------------------------------------------------
    static constexpr double kFrame = 1.0 / 60.0;
    // Steps whole 1/60 s frames until `seconds` more have passed (rounded to a frame).
    void advance(double seconds);
    void frames(int count);
    // Virtual seconds since the harness began.
    double now() const { return director_->time(); }

    // --- input, in design points ----------------------------------------------------------
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    // Down and up in the same frame.
    void tap(eng::Vec2 p);
    // Taps the centre of a node's box on screen.
    void tap(const eng::Node& node);
    // Down, one move per frame along the line over `seconds`, up.
    void drag(eng::Vec2 from, eng::Vec2 to, double seconds = 0.5);
    // The platform takes the finger that is down away.
    void cancel();
    void back();

    // --- what a player or the shell sees --------------------------------------------------
    eng::Scene* scene() const { return director_->runningScene(); }
    std::string sceneName() const;
    // The running scene's layer, when it is a T.
    template <typename T>
    T* layer() const {
        return dynamic_cast<T*>(firstLayer());
    }
    // The running scene's first child, or null.
    eng::Node* firstLayer() const;
    // Every scene started so far, with the time it was asked for and its fade (-1: none).
    struct SceneStart {
        std::string name;
        double time;
        float fade;
    };
    std::vector<SceneStart> sceneStarts;
    // Nodes of the running scene showing `picture` (sprites and buttons).
    std::vector<eng::Node*> nodesWithPicture(std::string_view picture) const;
    eng::Node* nodeWithPicture(std::string_view picture) const;
    // Where a node's box sits on screen, in design points.
    eng::Rect screenBox(const eng::Node& node) const;
    // Visible on screen: it and every ancestor are visible.
    static bool shown(const eng::Node* node);

    eng::RecordingSoundPlayer sound;
    eng::RecordingLog log;
    eng::RecordingJavaCalls java;
    eng::RecordingLinkOpener links;
    // Files asked for that are not in the asset folder.
    std::vector<std::string> missingAssets;

protected:
    TempFolder folder_;
    std::filesystem::path settingsFile_;
    std::unique_ptr<eng::SettingsStore> settings_;
    std::unique_ptr<eng::AssetLocator> assets_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::Director> director_;

private:
    int nextTouchId_ = 1;
    int touchId_ = 0;
};
