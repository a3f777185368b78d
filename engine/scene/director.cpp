#include "engine/scene/director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/render/frame_quads.h"
#include "engine/render/renderer.h"
#include "engine/scene/asset_preloader.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/picture_cache.h"

namespace eng {

namespace {
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
}  // namespace

struct Director::Parts {
    explicit Parts(Services& services) : pictures(services), preloader(services, pictures) {}
    PictureCache pictures;
    AssetPreloader preloader;
    FrameQuads frameQuads;
};

Director::Director(Services services) : services_(services), parts_(std::make_unique<Parts>(services_)) {
    tickList_.reserve(1024);
    graveyard_.reserve(64);
    touchTargets_.reserve(64);
    keyTargets_.reserve(16);
}

Director::~Director() {
    // Scenes go while the Director is whole, so their nodes can still reach it.
    ++releaseDepth_;
    incoming_.reset();
    running_.reset();
    graveyard_.clear();
}

PictureCache& Director::pictures() { return parts_->pictures; }
AssetPreloader& Director::preloader() { return parts_->preloader; }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    scene->adoptDirector(*this);
    parts_->pictures.sceneAskedFor();
    if (running_) {
        cancelTouch();
        sceneLeft_ = true;
        releaseAtEndOfFrame(std::move(running_));
    }
    running_ = std::move(scene);
    if (onSceneStart) onSceneStart(*running_, std::nullopt);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    scene->adoptDirector(*this);
    if (onSceneStart) onSceneStart(*scene, fadeSeconds);
    parts_->pictures.sceneAskedFor();
    // Input stops reaching the old scene: a finger it holds is taken away, not left hanging.
    cancelTouch();
    if (incoming_) {
        // A new replacement during a fade: the scene that was coming in becomes the old one.
        running_->retire();
        releaseAtEndOfFrame(std::move(running_));
        running_ = std::move(incoming_);
    }
    incoming_ = std::move(scene);
    fadeDuration_ = std::max(0.0f, fadeSeconds);
    fadeElapsed_ = 0;
    if (fadeDuration_ <= 0 && !inStep_) finishFade();
}

void Director::finishFade() {
    if (!incoming_) return;
    running_->retire();
    sceneLeft_ = true;
    releaseAtEndOfFrame(std::move(running_));
    running_ = std::move(incoming_);
}

void Director::collect(Node& node) {
    tickList_.push_back(&node);
    for (const auto& child : node.children()) collect(*child);
}

void Director::step(double dt) {
    time_ += dt;
    lastFrame_.pictureSeconds = 0;
    if (!animating_) return;
    const auto start = Clock::now();
    ++frame_;
    const ReleaseScope scope(*this);
    inStep_ = true;

    tickList_.clear();
    if (running_) collect(*running_);
    if (incoming_) collect(*incoming_);
    for (Node* n : tickList_) n->tickTimers(dt, frame_);
    for (Node* n : tickList_) n->tickActions(dt, frame_);

    if (incoming_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) finishFade();
    }
    inStep_ = false;
    parts_->preloader.pump(kLoadingBudget);
    tickList_.clear();
    lastFrame_.updateSeconds = since(start);

    // Pictures that have arrived are uploaded as the frame is drawn; an undrawn frame takes
    // them all the same, so the next drawn one finds them.
    lastFrame_.drawn = false;
    lastFrame_.drawSeconds = 0;
    if (drawing_) {
        const auto drawStart = Clock::now();
        lastFrame_.drawn = drawFrame();
        lastFrame_.drawSeconds = since(drawStart);
    } else {
        deliverPictures();
    }
    lastFrame_.pictureSeconds = pictureSeconds_;
}

void Director::deliverPictures() {
    const auto t = Clock::now();
    parts_->pictures.deliver();
    pictureSeconds_ = since(t);
}

bool Director::drawFrame() { return draw(true); }

void Director::drawWholeFrame() { draw(false); }

bool Director::draw(bool changesOnly) {
    deliverPictures();
    Renderer* r = services_.renderer;
    if (!r) return false;
    FrameQuads& quads = parts_->frameQuads;
    // The frame is collected first, so what later pictures hide can be left out; its drawing
    // begins once it is complete.
    quads.begin(*r);
    const DrawState root{};
    if (incoming_ && fadeDuration_ > 0) {
        const double p = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
        if (p < 0.5) {
            running_->visit(quads, root);
            quads.fadeToBlack(static_cast<float>(p * 2));
        } else {
            incoming_->visit(quads, root);
            quads.fadeToBlack(static_cast<float>((1 - p) * 2));
        }
    } else if (running_) {
        running_->visit(quads, root);
    }
    if (!quads.finish(culling_, changesOnly ? FrameQuads::Redraw::Changes : FrameQuads::Redraw::Whole)) return false;
    r->endFrame();
    return true;
}

void Director::end(int status) {
    ended_ = true;
    exitStatus_ = status;
}

void Director::releaseAtEndOfFrame(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
    // Outside a frame or an input event nobody is iterating: let it go now.
    if (releaseDepth_ == 0) emptyGraveyard();
}

void Director::releaseListenerAtEndOfFrame(std::shared_ptr<const void> listener) {
    if (listener) removedListeners_.push_back(std::move(listener));
    if (releaseDepth_ == 0) emptyGraveyard();
}

void Director::emptyGraveyard() {
    graveyard_.clear();
    removedListeners_.clear();
    if (std::exchange(sceneLeft_, false)) parts_->pictures.releaseUnused();
}

void Director::stopAnimation() {
    const ReleaseScope scope(*this);
    cancelTouch();  // the finger cannot outlast the app's time on screen
    animating_ = false;
}

void Director::startAnimation() {
    const ReleaseScope scope(*this);
    animating_ = true;
}

// --- view ------------------------------------------------------------------------------

void Director::setDesignResolution(Size design, Fit) {
    design_ = design;
    if (services_.renderer) services_.renderer->setDesignSize(design);
}

void Director::setFrameInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) frameInterval_ = seconds;
}

Vec2 Director::toDesign(Vec2 px) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return {};
    return {px.x * design_.width / frameSize_.width,
            (frameSize_.height - px.y) * design_.height / frameSize_.height};
}

Vec2 Director::toWindow(Vec2 p) const {
    if (design_.width <= 0 || design_.height <= 0) return {};
    return {p.x * frameSize_.width / design_.width,
            frameSize_.height - p.y * frameSize_.height / design_.height};
}

// --- input -----------------------------------------------------------------------------

namespace {

// Children drawn below their parent come first in `children()`: those with negative z.
std::size_t firstAbove(const Node& node) {
    const auto& kids = node.children();
    std::size_t i = 0;
    while (i < kids.size() && kids[i]->z() < 0) ++i;
    return i;
}

// Listeners in the order they are asked: what is drawn on top first.
template <typename Targets>
void collectTouchTargets(Node& node, Targets& out) {
    const auto& kids = node.children();
    const std::size_t above = firstAbove(node);
    for (std::size_t i = kids.size(); i-- > above;) collectTouchTargets(*kids[i], out);
    const auto& own = node.touchListeners();
    for (std::size_t l = own.size(); l-- > 0;) out.emplace_back(&node, own[l].get());
    for (std::size_t i = above; i-- > 0;) collectTouchTargets(*kids[i], out);
}

template <typename Targets>
void collectKeyTargets(Node& node, Targets& out) {
    const auto& kids = node.children();
    const std::size_t above = firstAbove(node);
    for (std::size_t i = kids.size(); i-- > above;) collectKeyTargets(*kids[i], out);
    for (const auto& l : node.keyListeners()) out.emplace_back(&node, l.get());
    for (std::size_t i = above; i-- > 0;) collectKeyTargets(*kids[i], out);
}

}  // namespace

namespace {
// The node's own share of a listener it still has.
std::shared_ptr<const Listening<TouchListener>> sharedListener(const Node& node, const Listening<TouchListener>* l) {
    for (const auto& own : node.touchListeners())
        if (own.get() == l) return own;
    return nullptr;
}
}  // namespace

void Director::dropTouch() {
    claimer_ = {};
    claimerListener_.reset();
}

void Director::touchDown(int id, Vec2 point) {
    if (touchId_) return;  // one finger at a time
    const ReleaseScope scope(*this);
    touchId_ = id;
    touch_ = Touch{id, point, point};
    dropTouch();
    if (!running_ || incoming_ || !animating_) return;

    // touchDown cannot run inside itself (the finger is taken above), so the list is ours
    // until the loop ends. A listener stays at its address while its node lives, and a
    // removed node lives until this event is over.
    touchTargets_.clear();
    collectTouchTargets(*running_, touchTargets_);
    const Touch touch = touch_;
    for (std::size_t i = 0; i < touchTargets_.size(); ++i) {
        const auto [node, listening] = touchTargets_[i];
        if (node->released() || listening->removed || !listening->listener.began) continue;
        if (listening->listener.began(touch)) {
            if (!node->released() && !listening->removed && touchId_ == id) {
                claimer_ = node->ref();
                claimerListener_ = sharedListener(*node, listening);
            }
            break;
        }
        if (incoming_ || touchId_ != id) break;  // the handler left the scene or ended the touch
    }
    touchTargets_.clear();
}

void Director::touchMove(int id, Vec2 point) {
    if (!touchId_ || *touchId_ != id) return;
    const ReleaseScope scope(*this);
    touch_.location = point;
    if (incoming_ || !claimer_.get() || claimerListener_->removed || !claimerListener_->listener.moved) return;
    const Touch touch = touch_;
    const TouchListening listening = claimerListener_;  // the handler may drop the touch
    listening->listener.moved(touch);
}

void Director::touchUp(int id, Vec2 point) {
    if (!touchId_ || *touchId_ != id) return;
    const ReleaseScope scope(*this);
    touchId_.reset();
    touch_.location = point;
    const bool claimed = claimer_.get() != nullptr;
    const TouchListening listening = claimerListener_;
    dropTouch();
    if (incoming_ || !claimed || listening->removed || !listening->listener.ended) return;
    const Touch touch = touch_;
    listening->listener.ended(touch);
}

void Director::cancelTouch() {
    if (!touchId_) return;
    const ReleaseScope scope(*this);
    touchId_.reset();
    const bool claimed = claimer_.get() != nullptr;
    const TouchListening listening = claimerListener_;
    dropTouch();
    if (!claimed || listening->removed || !listening->listener.cancelled) return;
    const Touch touch = touch_;
    listening->listener.cancelled(touch);
}

void Director::keyReleased(int keyCode) {
    if (!running_ || incoming_ || !animating_ || dispatchingKeys_) return;
    const ReleaseScope scope(*this);
    dispatchingKeys_ = true;
    keyTargets_.clear();
    collectKeyTargets(*running_, keyTargets_);
    for (std::size_t i = 0; i < keyTargets_.size(); ++i) {
        const auto [node, listening] = keyTargets_[i];
        if (node->released() || listening->removed || !listening->listener.released) continue;
        listening->listener.released(keyCode);
        if (incoming_) break;  // the handler left the scene
    }
    keyTargets_.clear();
    dispatchingKeys_ = false;
}

}  // namespace eng
