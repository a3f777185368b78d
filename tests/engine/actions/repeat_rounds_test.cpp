#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/scene/scene.h"
#include "tests/harness/engine_harness.h"

namespace {

using namespace eng;

// A round that begins with an instant step (a picture swap, a sound) must start in the frame
// the previous round ends, however the frame times happened to add up.
TEST(RepeatRounds, InstantStepsOfTheNextRoundRunInTheFrameTheRoundBeforeEnds) {
    EngineHarness h(EngineHarness::Options{});
    auto s = std::make_unique<Scene>("Rounds");
    Scene* scene = s.get();
    h.director().runWithScene(std::move(s));

    for (const int roundFrames : {1, 6, 12, 15, 18, 30, 42, 96}) {
        SCOPED_TRACE(testing::Message() << "rounds of " << roundFrames << " frames");
        Node* node = scene->addChild(std::make_unique<Node>());
        const std::uint64_t begin = h.director().frame();
        std::vector<std::uint64_t> at;
        node->run(act::forever(act::sequence(act::call([&] { at.push_back(h.director().frame() - begin); }),
                                             act::wait(roundFrames * EngineHarness::kFrame))));
        h.frames(10 * roundFrames);
        // The first round starts in the first frame after the action was given; round k at k rounds' time.
        ASSERT_EQ(at.size(), 11u);
        EXPECT_EQ(at[0], 1u);
        for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k], k * roundFrames) << "round " << k;
        node->removeFromParent();
        h.frames(1);
    }
}

}  // namespace
