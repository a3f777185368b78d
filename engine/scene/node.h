#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/actions/action_handle.h"
#include "engine/core/geometry.h"
#include "engine/input/listeners.h"
#include "engine/scene/node_handles.h"

namespace eng {

class Director;
class Renderer;
struct NodeDump;

// Where a node is drawn: its transform to design points and the opacity it inherits.
struct DrawState {
    Affine toDesign;
    float opacity = 1;
};

// A node of the scene graph. A parent owns its children; everything else holds plain
// pointers (or NodeRef where a pointer may outlive the node).
//
// Removing a node stops its actions and timers at once; the node itself is destroyed at the
// end of the frame (or, in a tree no director runs, with the tree's root), so a callback that
// removes its own node stays safe. A node must not outlive the director it works under.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---------------------------------------------------------------------------
    // Adds `child` with draw order `z`; among equal z the child added later is on top.
    template <typename T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        attach(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    // Detaches this node and releases it at the end of the frame; outside a director's tree the
    // old tree's root keeps it until the root goes.
    void removeFromParent();
    Node* parent() const { return parent_; }
    // Children in draw order (z, then order of adding).
    const std::vector<std::unique_ptr<Node>>& children() const {
        if (untidy_) tidy();
        return children_;
    }
    int z() const { return z_; }
    void setZ(int z);
    // Whether the node has been removed (it is waiting to be destroyed).
    bool released() const { return released_; }
    // Stops everything in this subtree and marks it released; for roots the Director drops.
    void retire() { markReleased(); }
    // The director this node works under: the one it was made for, or its tree's once it is
    // attached under a node that has one (a scene the director runs). Null outside any.
    Director* director() const { return director_; }

    // --- look and place -----------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    // Fraction of the content size that sits on the position; (0.5, 0.5) by default.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The x scale; nodes the game scales stay uniform.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // This node and every ancestor are visible.
    bool visibleInTree() const;
    // 0..255; children inherit it multiplied.
    int opacity() const { return opacity_; }
    void setOpacity(int o);
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }

    // Content space -> parent space (anchor, scale, rotation, position).
    Affine localTransform() const;
    // Content space -> design points.
    Affine worldTransform() const;
    // The content rectangle through localTransform, as an axis-aligned box in the parent's
    // coordinates. Hidden nodes have one; a node with no content has an empty one.
    Rect boundingBox() const;
    // A design point in this node's content space.
    Vec2 toLocal(Vec2 designPoint) const;

    // --- actions ------------------------------------------------------------------------
    // Starts `action` on this node; it first advances in the next frame. The handle names it
    // until it ends (a removed node starts nothing: the handle is stale at once).
    ActionHandle run(std::unique_ptr<Action> action);
    // Stops one action of this node at once, even from inside its own callback; a stale
    // handle, or one of another node, is ignored.
    void stopAction(const ActionHandle& action);
    // Whether `action` is one of this node's and still runs.
    bool runs(const ActionHandle& action) const;
    // Stops every action of this node (not of its children), at once.
    void stopAllActions();
    // Actions still running.
    std::size_t actionCount() const;
    std::uint64_t actionEpoch() const { return actionEpoch_; }

    // --- timers -------------------------------------------------------------------------
    struct TimerOptions {
        float interval = 0;                 // seconds between calls; 0 = every frame
        std::optional<unsigned> repeats;    // total calls (0: none); empty = without end
        float delay = 0;                    // extra wait before the first interval
    };
    // Calls `fn(elapsed)` first after delay + interval, then every interval, `repeats` times
    // in all. Timers end with their node. The handle is stale at once when there is nothing
    // to call (or the node is removed).
    TimerHandle schedule(std::function<void(float)> fn, TimerOptions when);
    // Cancels one timer of this node, from inside its own call too; a stale handle, or one of
    // another node, is ignored.
    void unschedule(const TimerHandle& timer);
    // Whether `timer` is one of this node's and will still be called.
    bool schedules(const TimerHandle& timer) const;
    void unscheduleAll();
    std::size_t timerCount() const;

    // Stops every action and timer of this node and of all its descendants.
    void stopAllActionsAndTimersDeep();

    // --- input --------------------------------------------------------------------------
    // Listeners live until they are removed or their node goes; they are asked in draw order,
    // topmost first. A handler may add or remove listeners while it runs; one added during an
    // event is first asked by the next.
    ListenerHandle addTouchListener(TouchListener listener);
    ListenerHandle addKeyListener(KeyListener listener);
    // Removes one listener of this node at once; a stale handle, or one of another node, is ignored.
    void removeListener(const ListenerHandle& listener);
    // Whether `listener` is one of this node's and still listens.
    bool listens(const ListenerHandle& listener) const;
    const std::vector<std::shared_ptr<Listening<TouchListener>>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<Listening<KeyListener>>>& keyListeners() const { return keyListeners_; }

    // A handle that turns null once the node is removed or destroyed.
    NodeRef ref() const { return NodeRef(const_cast<Node*>(this), alive_); }

    // --- engine hooks -------------------------------------------------------------------
    // Draws the node's own content in its content space.
    virtual void draw(Renderer& renderer, const DrawState& state) const;
    // Per-frame simulation (particles); runs with the actions.
    virtual void update(double dt);
    // Describes the node for a dump of the tree.
    virtual void describe(NodeDump& out) const;

    // Frame stepping, called by the Director.
    void tickTimers(double dt, std::uint64_t frame);
    void tickActions(double dt, std::uint64_t frame);
    // Draws this node and its subtree when visible.
    void visit(Renderer& renderer, const DrawState& parentState) const;

protected:
    // This subtree works under `director` from now on; node makers call it for what they make.
    void adoptDirector(Director& director);
    // Told once the node works under `director` (made for it, or attached into its tree).
    virtual void joinedDirector(Director& director);

private:
    friend class Director;
    void attach(std::unique_ptr<Node> child, int z);
    std::unique_ptr<Node> detach(Node& child);
    // Keeps a removed node until it is safe to let it go: the director's frame, or this root's life.
    void keepReleased(std::unique_ptr<Node> node);
    void markReleased();

    struct Timer {
        std::uint64_t id;
        std::function<void(float)> fn;
        TimerOptions when;
        double untilNext;
        unsigned calls = 0;
        bool cancelled = false;
        std::uint64_t bornFrame;
    };

    Node* parent_ = nullptr;
    // Adding, removing and re-ordering touch one slot each (a child appended, a slot emptied);
    // the list is put back in draw order, gaps closed, once, when it is next read or drawn.
    void tidy() const;
    void place(std::unique_ptr<Node> child);
    mutable std::vector<std::unique_ptr<Node>> children_;
    mutable bool untidy_ = false;
    mutable std::size_t slot_ = 0;  // its place in its parent's list
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    std::uint64_t nextArrival_ = 0;

    Vec2 position_{};
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_{};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3 color_{};

    struct Running {
        std::unique_ptr<Action> action;
        std::uint64_t id;
        // Frame in which it was handed over; it first advances in the next one.
        std::uint64_t bornFrame;
        bool over() const { return action->finished() || action->cancelled(); }
    };
    const Running* findAction(const ActionHandle& handle) const;

    std::vector<Running> actions_;
    std::uint64_t nextActionId_ = 1;
    std::uint64_t actionEpoch_ = 0;
    bool tickingActions_ = false;
    std::vector<Timer> timers_;
    std::vector<Timer> newTimers_;
    bool tickingTimers_ = false;
    const Timer* findTimer(const TimerHandle& handle) const;
    std::uint64_t nextTimerId_ = 1;

    std::vector<std::shared_ptr<Listening<TouchListener>>> touchListeners_;
    std::vector<std::shared_ptr<Listening<KeyListener>>> keyListeners_;
    std::uint64_t nextListenerId_ = 1;

    Director* director_ = nullptr;
    // On a root outside any director: removed nodes of the tree, let go with the root.
    std::vector<std::unique_ptr<Node>> releasedBelow_;

    std::shared_ptr<bool> alive_;
    bool released_ = false;
};

// One line of a node tree dump.
struct NodeDump {
    std::string kind = "node";
    std::string picture;
    std::string text;
};

}  // namespace eng
