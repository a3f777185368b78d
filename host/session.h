#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/asset_locator.h"
#include "engine/files/write_error.h"
#include "engine/scene/director.h"
#include "host/frame_report.h"
#include "host/trace.h"
#include "host/tracing_services.h"

namespace bridge {
class JavaShellConnection;
}
namespace eng {
class AssetPacks;
class Renderer;
class SettingsFiles;
}  // namespace eng

// One launch of the game: the traced services, the Director, and the start hook run as the
// platform glue would. Built in two steps, because the backends need the session's log and
// asset locator first.
class Session {
public:
    struct Setup {
        std::filesystem::path assets;
        // Null: the settings live only as long as the run.
        std::optional<std::filesystem::path> settingsFile;
        // Says in the log why settings live only in memory when there is no file.
        bool warnMemorySettings = true;
        // How the settings file is read and written; null: the device's own files.
        eng::SettingsFiles* settingsFiles = nullptr;
        // True once the run is to stop: a wait (for the settings' lock, for a picture) then
        // ends at once.
        std::function<bool()> stopRequested;
        Trace* trace = nullptr;  // null: nothing is traced
        eng::Log* echo = nullptr;  // where warnings are shown as well
    };
    explicit Session(Setup setup);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    eng::Log& log() { return log_; }
    eng::AssetLocator& assets() { return assets_; }

    struct Backends {
        eng::Renderer* renderer = nullptr;                // must outlive the session
        eng::AssetPacks* packs = nullptr;                 // null: every file is there; must outlive it
        eng::Size frameSize{1096, 640};                   // the output's pixels
        std::unique_ptr<eng::SoundPlayer> sound;          // null: plays nothing
        std::unique_ptr<eng::JavaCalls> java;             // null: there is no Java VM
        std::unique_ptr<eng::LinkOpener> links;           // null: links are only traced
        bool drawEveryFrame = true;                       // headless runs draw for screenshots only
        // A window never waits for a picture: it draws each from the frame after it has come,
        // so a slow disk never freezes it; elsewhere each frame waits for the pictures asked
        // for before it, so what is drawn never depends on how fast they were decoded.
        bool picturesMayComeLate = false;
        // Writes what the player sees now as a PNG; the error says why it could not.
        std::function<eng::WriteError(const std::filesystem::path&)> screenshot;
        // What the game's random numbers start from (the director's generator).
        unsigned seed = 1;
    };
    // Wires the backends into a new Director and launches the game: the splash comes up.
    void launch(Backends backends);

    eng::Director& director() { return *director_; }
    eng::WriteError screenshot(const std::filesystem::path& file);
    Trace& trace() { return *trace_; }

    // --- what the player does -------------------------------------------------------------
    // One frame of the interval the game asks for; its cost goes into the frame report.
    void frame();
    const FrameReport& frameReport() const { return report_; }
    void background();
    void foreground();

private:
    Trace nullTrace_;
    Trace* trace_;
    TracingLog log_;
    eng::AssetLocator assets_;
    std::unique_ptr<eng::SettingsStore> settings_;
    Backends backends_;
    std::function<bool()> stopRequested_;
    std::unique_ptr<TracingSoundPlayer> sound_;
    std::unique_ptr<TracingJavaCalls> java_;
    std::unique_ptr<TracingLinkOpener> links_;
    std::unique_ptr<eng::Director> director_;
    // The bridge's entry points talk to this session's Java calls and links.
    std::unique_ptr<bridge::JavaShellConnection> shell_;
    FrameReport report_;
};
