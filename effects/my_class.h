#pragma once

#include <string>

namespace eng {
class Node;
class Sprite;
class Label;
class ParticleEmitter;
}  // namespace eng

// Recurring effects the scenes put on their own nodes: pulses, spins, tints, blinking eyes,
// sparkle bursts with a cheer, the completion panel's entrance, the store links. No state:
// every effect is a timed action on the node passed in, and lives and dies with it.
class MyClass {
public:
    MyClass() = delete;

    // Forever: scale to 1.0 in 0.3 s, then to 0.9 in 0.3 s.
    static void ScaleTo(eng::Node* node);
    // Forever: a clockwise turn of 360 degrees in 0.8 s.
    static void RotateTo(eng::Node* node);
    // Darkens the node to half brightness in 0.2 s.
    static void TintTo(eng::Node* node);
    // Back to the node's own colours in 0.2 s.
    static void TintOut(eng::Node* node);
    // Forever: open, 0.2 s, closed, 0.2 s, open, 1.0 s, closed, 0.2 s.
    static void eyeOpenClose(eng::Sprite* sprite, std::string open, std::string closed);
    // Restarts the sparkles with a sound, and a cheer when a draw modulo n is below ten (never
    // for n < 1); stops them 1.0 s later.
    static void Sparking(eng::ParticleEmitter* emitter, int n);
    // The ending: a sound and the final sparkles, then 3.0 s later the panel drops in.
    static void levelComplete(eng::Node* panel, eng::ParticleEmitter* emitter);
    static void coins(eng::Node* node, eng::Label* label, int n);
    static void buyCoins(eng::Node* node);
    static void miniGameBtn(eng::Node* newNode, eng::Node* oldNode);
    static void rateUs();
    static void moreGames();
};
