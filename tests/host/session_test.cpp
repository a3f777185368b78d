// A session's own state: the command words it traces and the random numbers it plays with.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/private_message.h"
#include "engine/core/desktop_random.h"
#include "engine/scene/director.h"
#include "host/session.h"

namespace {

// A headless session whose trace goes into a file of its own, read back line by line.
class TracedSession {
public:
    explicit TracedSession(unsigned seed = 1)
        : file_(std::tmpfile(), &std::fclose),
          trace_(file_.get(), {}),
          session_(std::make_unique<Session>(Session::Setup{
              .assets = PELLAVO_ASSETS_DIR, .warnMemorySettings = false, .trace = &trace_})) {
        Session::Backends backends;
        backends.seed = seed;
        session_->launch(std::move(backends));
    }

    Session& session() { return *session_; }
    void end() { session_.reset(); }

    // The words of its trace's command events, in order.
    std::vector<std::string> commands() {
        trace_.flush();
        std::rewind(file_.get());
        std::vector<std::string> words;
        char line[4096];
        const std::string key = "\"word\":\"";
        while (std::fgets(line, sizeof line, file_.get())) {
            const std::string text(line);
            if (text.find("\"type\":\"command\"") == std::string::npos) continue;
            const auto from = text.find(key) + key.size();
            words.push_back(text.substr(from, text.find('"', from) - from));
        }
        std::fseek(file_.get(), 0, SEEK_END);
        return words;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    Trace trace_;
    std::unique_ptr<Session> session_;
};

using Words = std::vector<std::string>;

// The Java shell's words go to the latest session; whichever session ends, the others keep
// hearing theirs, as they did before it began.
TEST(SessionCommands, TwoSessionsInOneProcessEachKeepTheirCommands) {
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst ? "the first ends first" : "the second ends first");
        TracedSession first;
        privateMessage("promo");
        TracedSession second;
        privateMessage("cacheSlot2");
        EXPECT_EQ(first.commands(), Words{"promo"});
        EXPECT_EQ(second.commands(), Words{"cacheSlot2"});

        if (firstEndsFirst) {
            first.end();
            privateMessage("showSlot2");
            EXPECT_EQ(second.commands(), (Words{"cacheSlot2", "showSlot2"}));
        } else {
            second.end();
            privateMessage("showSlot2");
            EXPECT_EQ(first.commands(), (Words{"promo", "showSlot2"}));
        }
    }
}

// The game's random numbers are its director's, and for a seed they are the ones the desktop's
// C library gives after srand(seed): the playthroughs recorded with it stay as they are.
TEST(SessionRandom, TheDirectorDrawsWhatTheDesktopsCLibraryDrawsForTheSameSeed) {
    for (const unsigned seed : {1u, 7u, 20240607u}) {
        TracedSession traced(seed);
        std::srand(seed);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(traced.session().director().random().next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

TEST(SessionRandom, OneSessionsDrawsLeaveAnothersAlone) {
    TracedSession one(7), other(7);
    for (int i = 0; i < 10; ++i) other.session().director().random().next();
    eng::DesktopRandom expected(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(one.session().director().random().next(), expected.next()) << "draw " << i;
}

}  // namespace
