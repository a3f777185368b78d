#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/desktop_random.h"
#include "engine/core/services.h"
#include "engine/input/listeners.h"
#include "engine/scene/node_ref.h"

namespace eng {

class AssetPreloader;
class Node;
class Scene;
class PictureCache;

// The scene manager and the frame loop, and the context a scene is handed when it is made:
// its services, pictures and loading ahead. Nothing is global: directors live side by side,
// each with its own scenes. Nothing here sleeps: whoever owns it calls step().
class Director {
public:
    explicit Director(Services services);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Services& services() { return services_; }
    // The game's random numbers: seeded 1 until the host seeds it before launch.
    DesktopRandom& random() { return random_; }
    PictureCache& pictures();
    // Loads the next scene's files ahead; it works in each frame's leftover time.
    AssetPreloader& preloader();

    // --- scenes ---------------------------------------------------------------------------
    // Shows `scene` at once; for the first scene. A touch the old one held is cancelled.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Fades over to `scene` (already built) in `fadeSeconds`: the old scene fades to black,
    // the new one comes out of it. Both tick meanwhile; input reaches neither. The old scene
    // is released when the fade ends. A touch the old one held is cancelled as the fade starts.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds);
    // The scene that has the screen: the old one until a fade ends.
    Scene* runningScene() const { return running_.get(); }
    // The scene a running fade leads to, or null.
    Scene* incomingScene() const { return incoming_.get(); }
    bool fading() const { return incoming_ != nullptr; }
    // Told whenever a scene is run or a replacement is asked for (fade empty for the first).
    std::function<void(const Scene&, std::optional<float> fade)> onSceneStart;

    // --- the frame loop -------------------------------------------------------------------
    // One frame: timers, then actions, then the scene swap if one is due, then drawing what
    // changed (nothing at all when nothing visible did).
    void step(double dt);
    std::uint64_t frame() const { return frame_; }
    // What the last stepped frame cost on the wall clock: update (timers, actions, the scene
    // swap, loading ahead) and drawing. Before a frame is drawn, the pictures that have
    // arrived are uploaded (and, where the cache waits for them, waited for): that is part of
    // drawing, and an undrawn frame does it too, apart.
    struct FrameCost {
        double updateSeconds = 0;
        double drawSeconds = 0;
        bool drawn = false;
        double pictureSeconds = 0;  // uploading and waiting for pictures, drawn or not
    };
    const FrameCost& lastFrameCost() const { return lastFrame_; }
    // Virtual seconds since the Director began, frozen frames included.
    double time() const { return time_; }
    // Stops and restarts the frame loop (the app goes to the background and comes back).
    // Stopping cancels the touch that is down.
    void stopAnimation();
    void startAnimation();
    bool animating() const { return animating_; }
    // Ends the main loop; the owner exits with `status`.
    void end(int status);
    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }
    // Whether step() draws (tests turn it off to save time).
    void setDrawing(bool on) { drawing_ = on; }
    // Draws the current frame now, without ticking anything: what changed since the frame
    // drawn last, where the renderer keeps that one, and nothing where nothing visible changed
    // and the output still shows it. True when the renderer was given a frame.
    bool drawFrame();
    // Draws the whole frame, changed or not.
    void drawWholeFrame();
    // Whether a frame leaves out what later opaque pictures hide (on by default); the image is
    // the same either way.
    void setCulling(bool on) { culling_ = on; }

    // --- view -----------------------------------------------------------------------------
    enum class Fit { Exact };
    // The game's design area, which the renderer draws in; each axis is stretched over the
    // frame on its own. Empty until the game sets it.
    void setDesignResolution(Size design, Fit fit);
    Size designSize() const { return design_; }
    // The output's size in pixels.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size frameSize() const { return frameSize_; }
    // A window position (pixels, origin top-left) in design points.
    Vec2 toDesign(Vec2 windowPixels) const;
    // A design point in window pixels (origin top-left).
    Vec2 toWindow(Vec2 designPoint) const;
    // How long a frame is, as the game asks: the shells step the game by it. A length that is
    // not a positive number of seconds is ignored.
    void setFrameInterval(double seconds);
    double frameInterval() const { return frameInterval_; }

    // --- input, in design points ----------------------------------------------------------
    // Each event is handled like a frame: a node its handlers remove lives on until the
    // event is over, and no handler can change a list the dispatch is walking.
    void touchDown(int id, Vec2 point);
    void touchMove(int id, Vec2 point);
    void touchUp(int id, Vec2 point);
    // The finger that is down is taken away: its claimer hears `cancelled`, and the next
    // touch-down starts afresh. The Director does it itself when a fade starts, a scene is
    // replaced and the frame loop stops; the platform when the window loses focus.
    void cancelTouch();
    // A key event while another key's handlers run is ignored.
    void keyReleased(int keyCode);

    // Keeps a removed node alive until the frame (or the input event, or the release scope)
    // that removed it ends; outside all of them it goes at once.
    void releaseAtEndOfFrame(std::unique_ptr<Node> node);
    // The same for a removed listener: an event may be about to ask it.
    void releaseListenerAtEndOfFrame(std::shared_ptr<const void> listener);

    // While one lives, nodes removed under `director` wait for it to end; a null director
    // makes an empty scope.
    class ReleaseScope {
    public:
        explicit ReleaseScope(Director* d) : d_(d) {
            if (d_) ++d_->releaseDepth_;
        }
        explicit ReleaseScope(Director& d) : ReleaseScope(&d) {}
        ~ReleaseScope() {
            if (d_ && --d_->releaseDepth_ == 0) d_->emptyGraveyard();
        }
        ReleaseScope(const ReleaseScope&) = delete;
        ReleaseScope& operator=(const ReleaseScope&) = delete;

    private:
        Director* d_;
    };

private:
    void collect(Node& node);
    void deliverPictures();
    // Destroys the removed nodes; after a scene has left, the pictures nobody holds go too.
    void emptyGraveyard();
    void finishFade();
    void dropTouch();

    bool draw(bool changesOnly);

    Services services_;
    DesktopRandom random_;
    // The picture cache, the loader and the frame's quads.
    struct Parts;
    std::unique_ptr<Parts> parts_;
    // How much of a frame loading ahead may take on the thread that draws (seconds): a sixth
    // of a 60 Hz frame, beside one picture.
    static constexpr double kLoadingBudget = 0.003;
    FrameCost lastFrame_;
    double pictureSeconds_ = 0;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> incoming_;
    float fadeDuration_ = 0;
    double fadeElapsed_ = 0;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Node*> tickList_;

    std::uint64_t frame_ = 0;
    double time_ = 0;
    bool animating_ = true;
    bool ended_ = false;
    int exitStatus_ = 0;
    bool drawing_ = true;
    bool culling_ = true;
    bool inStep_ = false;
    int releaseDepth_ = 0;
    bool sceneLeft_ = false;

    Size design_{};
    Size frameSize_{};
    double frameInterval_ = 1.0 / 60.0;

    // The one finger that is down, and who claimed it.
    std::optional<int> touchId_;
    Touch touch_{};
    using TouchListening = std::shared_ptr<const Listening<TouchListener>>;
    using KeyListening = std::shared_ptr<const Listening<KeyListener>>;
    NodeRef claimer_;
    TouchListening claimerListener_;

    // Who is asked, in order; kept from event to event so dispatch does not allocate. A node
    // or a listener a handler removes lives until the event is over, so nothing here dangles
    // and nothing is shared for the asking.
    std::vector<std::pair<const Node*, const Listening<TouchListener>*>> touchTargets_;
    std::vector<std::pair<const Node*, const Listening<KeyListener>*>> keyTargets_;
    std::vector<std::shared_ptr<const void>> removedListeners_;
    bool dispatchingKeys_ = false;
};

}  // namespace eng
