/*
 * Creates labels through a harness's director and checks that contentSize follows the rendered
 * text, and that a font that can't be found gives an empty size and a single report.
 */
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "tests/harness/engine_harness.h"

namespace {

TEST(LabelTest, TextTakesTheSizeOfItsRenderedLineAndFollowsChanges) {
    EngineHarness h(EngineHarness::Options{});
    auto label = eng::Label::create(h.director(), "3", "f_HoboStd.otf", 50);
    const eng::Size one = label->contentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    label->setText("3210");
    // Four glyphs against one: asking for more than twice the width shows the line was measured
    // again without pinning the font's exact metrics.
    EXPECT_GT(label->contentSize().width, one.width * 2);
    label->setText("");
    EXPECT_EQ(label->contentSize(), (eng::Size{}));
    EXPECT_TRUE(h.missingAssets.empty());
}

TEST(LabelTest, AMissingFontShowsNothingAndIsReportedOnce) {
    EngineHarness h(EngineHarness::Options{});
    auto a = eng::Label::create(h.director(), "hello", "f_NoSuchFont.ttf", 20);
    auto b = eng::Label::create(h.director(), "again", "f_NoSuchFont.ttf", 20);
    a->setText("still nothing");
    EXPECT_EQ(a->contentSize(), (eng::Size{}));
    EXPECT_EQ(b->contentSize(), (eng::Size{}));
    EXPECT_EQ(a->text(), "still nothing");
    EXPECT_EQ(h.missingAssets, (std::vector<std::string>{"f_NoSuchFont.ttf"}));
}

}  // namespace
