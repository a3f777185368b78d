#include "engine/scene/director.h"

#include <algorithm>
#include <chrono>

#include "engine/render/renderer.h"

namespace eng {

namespace {
Director* g_current = nullptr;
}

namespace {
using Clock = std::chrono::steady_clock;
double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
}  // namespace

Director::Director(Services services) : services_(services), textures_(services_), preloader_(services_, textures_) {
    g_current = this;
    tickList_.reserve(1024);
    graveyard_.reserve(64);
}

Director::~Director() {
    // Scenes go while the Director is still current, so their nodes can find it.
    incoming_.reset();
    running_.reset();
    graveyard_.clear();
    if (g_current == this) g_current = nullptr;
}

Director* Director::current() { return g_current; }

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (running_) releaseAtEndOfFrame(std::move(running_));
    running_ = std::move(scene);
    if (onSceneStart) onSceneStart(*running_, std::nullopt);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSeconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    if (onSceneStart) onSceneStart(*scene, fadeSeconds);
    dropTouch();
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
    releaseAtEndOfFrame(std::move(running_));
    running_ = std::move(incoming_);
}

void Director::collect(Node& node) {
    tickList_.push_back(&node);
    for (const auto& child : node.children()) collect(*child);
}

void Director::step(double dt) {
    time_ += dt;
    if (!animating_) return;
    const auto start = Clock::now();
    ++frame_;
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
    preloader_.pump(loadingBudget_);

    lastFrame_.drawn = drawing_;
    lastFrame_.drawSeconds = 0;
    if (drawing_) {
        const auto drawStart = Clock::now();
        drawFrame();
        lastFrame_.drawSeconds = since(drawStart);
    }
    tickList_.clear();
    graveyard_.clear();
    lastFrame_.updateSeconds = since(start) - lastFrame_.drawSeconds;
}

void Director::drawFrame() {
    Renderer* r = services_.renderer;
    if (!r) return;
    r->beginFrame();
    const DrawState root{};
    if (incoming_ && fadeDuration_ > 0) {
        const double p = std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
        if (p < 0.5) {
            running_->visit(*r, root);
            r->fillFrame({0, 0, 0}, static_cast<float>(p * 2));
        } else {
            incoming_->visit(*r, root);
            r->fillFrame({0, 0, 0}, static_cast<float>((1 - p) * 2));
        }
    } else if (running_) {
        running_->visit(*r, root);
    }
    r->endFrame();
}

void Director::end(int status) {
    ended_ = true;
    exitStatus_ = status;
}

void Director::releaseAtEndOfFrame(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
    // Outside a frame there is nobody iterating: let it go now.
    if (!inStep_) graveyard_.clear();
}

// --- view ------------------------------------------------------------------------------

void Director::setDesignResolution(Size design, Fit) { design_ = design; }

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

// Listeners in the order they are asked: what is drawn on top first.
void collectTouchTargets(Node& node, std::vector<std::pair<NodeRef, std::size_t>>& out) {
    const auto& kids = node.children();
    std::size_t firstNonNegative = 0;
    while (firstNonNegative < kids.size() && kids[firstNonNegative]->z() < 0) ++firstNonNegative;
    for (std::size_t i = kids.size(); i-- > firstNonNegative;) collectTouchTargets(*kids[i], out);
    for (std::size_t l = node.touchListeners().size(); l-- > 0;) out.emplace_back(node.ref(), l);
    for (std::size_t i = firstNonNegative; i-- > 0;) collectTouchTargets(*kids[i], out);
}

void collectKeyTargets(Node& node, std::vector<std::pair<NodeRef, std::size_t>>& out) {
    const auto& kids = node.children();
    std::size_t firstNonNegative = 0;
    while (firstNonNegative < kids.size() && kids[firstNonNegative]->z() < 0) ++firstNonNegative;
    for (std::size_t i = kids.size(); i-- > firstNonNegative;) collectKeyTargets(*kids[i], out);
    for (std::size_t l = 0; l < node.keyListeners().size(); ++l) out.emplace_back(node.ref(), l);
    for (std::size_t i = firstNonNegative; i-- > 0;) collectKeyTargets(*kids[i], out);
}

}  // namespace

void Director::dropTouch() { claimer_ = {}; }

void Director::touchDown(int id, Vec2 point) {
    if (touchId_) return;  // one finger at a time
    touchId_ = id;
    touch_ = Touch{id, point, point};
    claimer_ = {};
    if (!running_ || incoming_ || !animating_) return;

    std::vector<std::pair<NodeRef, std::size_t>> targets;
    collectTouchTargets(*running_, targets);
    for (auto& [ref, index] : targets) {
        Node* node = ref.get();
        if (!node || index >= node->touchListeners().size()) continue;
        const TouchListener& l = node->touchListeners()[index];
        if (l.began && l.began(touch_)) {
            if (ref.get()) {
                claimer_ = ref;
                claimerListener_ = index;
            }
            return;
        }
    }
}

void Director::touchMove(int id, Vec2 point) {
    if (!touchId_ || *touchId_ != id) return;
    touch_.location = point;
    if (incoming_) return;
    Node* node = claimer_.get();
    if (!node || claimerListener_ >= node->touchListeners().size()) return;
    // Copy: the handler may add listeners to its node.
    auto moved = node->touchListeners()[claimerListener_].moved;
    if (moved) moved(touch_);
}

void Director::touchUp(int id, Vec2 point) {
    if (!touchId_ || *touchId_ != id) return;
    touchId_.reset();
    touch_.location = point;
    Node* node = claimer_.get();
    claimer_ = {};
    if (incoming_ || !node || claimerListener_ >= node->touchListeners().size()) return;
    auto ended = node->touchListeners()[claimerListener_].ended;
    if (ended) ended(touch_);
}

void Director::cancelTouch() {
    if (!touchId_) return;
    touchId_.reset();
    Node* node = claimer_.get();
    claimer_ = {};
    if (!node || claimerListener_ >= node->touchListeners().size()) return;
    auto cancelled = node->touchListeners()[claimerListener_].cancelled;
    if (cancelled) cancelled(touch_);
}

void Director::keyReleased(int keyCode) {
    if (!running_ || incoming_ || !animating_) return;
    std::vector<std::pair<NodeRef, std::size_t>> targets;
    collectKeyTargets(*running_, targets);
    for (auto& [ref, index] : targets) {
        Node* node = ref.get();
        if (!node || index >= node->keyListeners().size()) continue;
        auto released = node->keyListeners()[index].released;
        if (released) released(keyCode);
        if (incoming_) return;  // the handler left the scene
    }
}

}  // namespace eng
