#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace eng {
class Renderer;
class Texture;
}  // namespace eng

// Stands between a child's tap and a web browser: a multiplication a grown-up answers at a
// glance and a young child cannot, with four numbers to pick from and a way out. A fresh
// question each time it comes up. The program draws it over the game, which stands still
// meanwhile.
class GrownUpGate {
public:
    struct Question {
        int a = 0;
        int b = 0;
        // Left to right; exactly one is a * b.
        std::array<int, 4> choices{};
    };
    enum class Outcome { Nothing, Passed, Wrong, Cancelled };

    // `seed` chooses the questions; `font` draws them.
    GrownUpGate(unsigned seed, std::filesystem::path font);
    ~GrownUpGate();

    // Comes up with a fresh question; `pass` runs when the right answer is tapped. Asked again
    // while up, it keeps its question and takes the newer errand.
    void ask(std::function<void()> pass);
    bool up() const { return up_; }
    const Question& question() const { return question_; }

    // A tap at a design point: a number answers (right: passed; wrong: the gate closes), the
    // cross cancels, anywhere else does nothing.
    Outcome tap(eng::Vec2 at);
    // The back key.
    Outcome cancel();

    // Where things are, in design points.
    static eng::Rect choiceBox(int index);
    static eng::Rect cancelBox();

    // Over the frame the game drew last: the game dimmed, the panel, the question, the buttons.
    // Without a font that can write them, the numbers and signs are drawn in bars.
    void draw(eng::Renderer& renderer);

    // Runs once, the first time the font cannot write the question.
    std::function<void()> onFontUnusable;

private:
    void newQuestion();
    Outcome close(Outcome how);

    std::minstd_rand random_;
    std::filesystem::path font_;
    Question question_;
    bool up_ = false;
    std::function<void()> pass_;
    // The labels of the question on screen, made when first drawn.
    bool labelsReady_ = false;
    bool fontUnusable_ = false;
    std::shared_ptr<eng::Texture> title_, sum_, cross_;
    std::array<std::shared_ptr<eng::Texture>, 4> numbers_{};
};
