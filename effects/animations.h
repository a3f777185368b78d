#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Director;
class Node;
class Sprite;
class Label;
class ImageButton;
}  // namespace eng

// Small reusable motions, a picture swap, layout geometry, swipe detection and the game's
// one progression rule. No state: every function acts on the nodes passed in.
class Animations {
public:
    Animations() = delete;

    // Swaps the sprite's picture; position, scale and the rest stay.
    static void changetexture(eng::Sprite* sprite, const std::string& picture);
    static void rotatescalebutton(eng::ImageButton* toggle);
    static void rotatescalebutton(eng::Node* node);
    // Forever: scale to 0.9 in 1.0 s, then to 1.1 in 1.0 s.
    static void scaleUpDown2(eng::Node* node);
    static void shake(eng::Node* node, float dx, float dy, float duration);
    // Forever: round the corners of a 2a x 2b box centred where the node stands now, 0.1 s a
    // move, back on that spot every 0.5 s.
    static void ContinousShake(eng::Node* node, float a, float b);
    static void RotatUpDown(eng::Node* node, float duration, float angle);
    static void hammaring(eng::Node* node);
    static void StopAnimation(eng::Node* node);
    static void positionSetter(eng::Node* node, eng::Label* labelX, eng::Label* labelY, eng::Vec2 pos);
    static void relativeMovement(eng::Node* node, eng::Vec2 base, eng::Vec2 ref, float factor);
    static float relativeTime(float duration, eng::Node* node, eng::Vec2 target);
    // 0 none, 1 up, 2 right, 3 left, 4 down; the threshold is a percentage of the screen.
    static int swipeGestureDetector(eng::Vec2 start, eng::Vec2 end, float threshold);
    static void randomSparkle(eng::Node* node);
    static void toolTipShowHide(eng::Node* node, float holdSeconds);
    static eng::Rect rectSize(eng::Sprite* sprite, int dx, int dy, int dw, int dh);
    static void buttonClick(eng::Sprite* sprite);
    // Raises "HighestLevel" to "SelectedLevel" when it is lower; writes nothing otherwise.
    static void unlockScene(eng::Director& director);
};
