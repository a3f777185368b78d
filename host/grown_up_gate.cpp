/*
 * Shows a multiplication question and runs a stored callback when the right number is tapped.
 * ask() stores the callback and picks a question if the gate was down, draw() makes that
 * question's labels the first time it is shown, and tap() and cancel() both end in close().
 * Drawing and tapping share the same boxes, so a button answers exactly where it is seen.
 */
#include "host/grown_up_gate.h"

#include <algorithm>
#include <string>

#include "engine/render/renderer.h"
#include "host/segment_text.h"

namespace {

// Both factors from 6 to 9: two-digit answers a grown-up knows and a four-year-old does not.
constexpr int kLowestFactor = 6;
constexpr int kHighestFactor = 9;

// --- the layout, in design points ---------------------------------------------------------
constexpr eng::Rect kPanel{{248, 130}, {600, 380}};
constexpr eng::Vec2 kTitleAt{548, 455};
constexpr eng::Vec2 kSumAt{548, 375};
constexpr float kChoiceY = 200;
constexpr float kChoiceSpacing = 140;
constexpr eng::Size kChoiceSize{110, 90};
constexpr eng::Rect kCancel{{778, 440}, {60, 60}};

constexpr int kTitlePoints = 28;
constexpr int kSumPoints = 64;
constexpr int kNumberPoints = 44;
constexpr int kCrossPoints = 36;
// The heights of the same, drawn in bars when the font cannot write them.
constexpr float kSumBarHeight = 56;
constexpr float kNumberBarHeight = 40;
constexpr float kCrossBarHeight = 32;

constexpr eng::Color3 kPanelColour{250, 246, 236};
constexpr eng::Color3 kInk{40, 50, 70};
constexpr eng::Color3 kChoiceColour{70, 130, 200};
constexpr eng::Color3 kCancelColour{210, 80, 80};
constexpr eng::Color3 kWhite{255, 255, 255};
constexpr float kDimming = 0.6f;

// A missing label is skipped. The shift puts the label's middle on `centre`: one of 100 by 40
// centred on (548, 375) gets its corner at (498, 355).
void drawCentred(eng::Renderer& r, const std::shared_ptr<eng::Texture>& label, eng::Vec2 centre,
                 eng::Color3 colour) {
    if (!label) return;
    const eng::Size s = label->size();
    const eng::Affine at{1, 0, 0, 1, centre.x - s.width / 2, centre.y - s.height / 2};
    r.drawTexture(*label, eng::Rect{{0, 0}, s}, at, eng::QuadStyle{colour, 1, false});
}

eng::Vec2 centreOf(const eng::Rect& box) {
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

}  // namespace

GrownUpGate::GrownUpGate(unsigned seed, std::filesystem::path font) : random_(seed), font_(std::move(font)) {}

GrownUpGate::~GrownUpGate() = default;

void GrownUpGate::ask(std::function<void()> pass) {
    // Stored before the check below, so a later request replaces the waiting one even though the
    // question stays.
    pass_ = std::move(pass);
    if (up_) return;
    newQuestion();
    up_ = true;
}

void GrownUpGate::newQuestion() {
    std::uniform_int_distribution<int> factor(kLowestFactor, kHighestFactor);
    Question q;
    // Draws again only for the same pair in the same order: 7 x 6 may follow 6 x 7. The first
    // question always passes, as question_ starts at 0 and 0.
    do {
        q.a = factor(random_);
        q.b = factor(random_);
    } while (q.a == question_.a && q.b == question_.b);
    // The wrong numbers are near misses: a row more or less of either factor, or ten more.
    const int right = q.a * q.b;
    // For 6 x 7 these are 48, 36, 49, 35, 52 and 32. With equal factors two pairs coincide: 6 x 6
    // gives 42, 30, 42, 30, 46 and 26. That still leaves four different numbers for three places,
    // and none equals the right answer.
    std::array<int, 6> nearMisses{right + q.a, right - q.a, right + q.b, right - q.b, right + 10, right - 10};
    std::shuffle(nearMisses.begin(), nearMisses.end(), random_);
    std::array<int, 4> choices{right, 0, 0, 0};
    std::size_t filled = 1;
    // Takes the first three different numbers in shuffled order; a repeat is passed over, so no
    // two buttons show the same number.
    for (int n : nearMisses)
        if (filled < choices.size() && std::find(choices.begin(), choices.begin() + filled, n) == choices.begin() + filled)
            choices[filled++] = n;
    std::shuffle(choices.begin(), choices.end(), random_);
    q.choices = choices;
    question_ = q;
    // Labels need a renderer, so they are left for the next draw() to make.
    labelsReady_ = false;
}

GrownUpGate::Outcome GrownUpGate::close(Outcome how) {
    up_ = false;
    // The callback is moved out and the gate is already down before it runs, so it may call ask()
    // itself without its new request being wiped.
    auto pass = std::move(pass_);
    pass_ = nullptr;
    if (how == Outcome::Passed && pass) pass();
    return how;
}

GrownUpGate::Outcome GrownUpGate::tap(eng::Vec2 at) {
    if (!up_) return Outcome::Nothing;
    if (cancelBox().contains(at)) return close(Outcome::Cancelled);
    for (int i = 0; i < 4; ++i) {
        if (!choiceBox(i).contains(at)) continue;
        const bool right = question_.choices[static_cast<std::size_t>(i)] == question_.a * question_.b;
        return close(right ? Outcome::Passed : Outcome::Wrong);
    }
    return Outcome::Nothing;
}

GrownUpGate::Outcome GrownUpGate::cancel() { return up_ ? close(Outcome::Cancelled) : Outcome::Nothing; }

eng::Rect GrownUpGate::choiceBox(int index) {
    // The four centres lie evenly about the panel's middle: 338, 478, 618 and 758, with 30 points
    // between buttons.
    const float x = kPanel.origin.x + kPanel.size.width / 2 + (static_cast<float>(index) - 1.5f) * kChoiceSpacing;
    return {{x - kChoiceSize.width / 2, kChoiceY - kChoiceSize.height / 2}, kChoiceSize};
}

eng::Rect GrownUpGate::cancelBox() { return kCancel; }

void GrownUpGate::draw(eng::Renderer& r) {
    if (!up_) return;
    if (!labelsReady_) {
        title_ = r.renderText(font_, kTitlePoints, "For grown-ups: tap the answer");
        sum_ = r.renderText(font_, kSumPoints,
                            std::to_string(question_.a) + " \u00d7 " + std::to_string(question_.b) + " = ?");
        cross_ = r.renderText(font_, kCrossPoints, "\u00d7");
        // One missing label is enough to switch the whole gate to bars, so the two kinds of
        // writing are not mixed.
        bool written = title_ && sum_ && cross_;
        for (std::size_t i = 0; i < numbers_.size(); ++i) {
            numbers_[i] = r.renderText(font_, kNumberPoints, std::to_string(question_.choices[i]));
            written = written && numbers_[i];
        }
        labelsReady_ = true;
        // The flag is never cleared: later questions are drawn in bars too, and the callback is
        // not called again.
        if (!written && !fontUnusable_) {
            fontUnusable_ = true;
            if (onFontUnusable) onFontUnusable();
        }
    }
    r.fillFrame({0, 0, 0}, kDimming);
    r.fillRect(kPanel, kPanelColour, 1);
    // Without its font the gate keeps what a grown-up needs, the sum, the numbers and the cross;
    // the title goes.
    const bool inBars = fontUnusable_;
    if (!inBars) drawCentred(r, title_, kTitleAt, kInk);
    if (inBars)
        segment_text::draw(r, std::to_string(question_.a) + " x " + std::to_string(question_.b) + " = ?", kSumAt,
                           kSumBarHeight, kInk);
    else
        drawCentred(r, sum_, kSumAt, kInk);
    for (int i = 0; i < 4; ++i) {
        r.fillRect(choiceBox(i), kChoiceColour, 1);
        const auto n = static_cast<std::size_t>(i);
        if (inBars) segment_text::draw(r, std::to_string(question_.choices[n]), centreOf(choiceBox(i)), kNumberBarHeight, kWhite);
        else drawCentred(r, numbers_[n], centreOf(choiceBox(i)), kWhite);
    }
    r.fillRect(kCancel, kCancelColour, 1);
    if (inBars) segment_text::draw(r, "x", centreOf(kCancel), kCrossBarHeight, kWhite);
    else drawCentred(r, cross_, centreOf(kCancel), kWhite);
}
