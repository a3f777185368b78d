/*
 * Checks what privateMessage does with each word: open a store link, call a Java method, or only
 * tell the observer. Words go through the current JavaShellConnection, which supplies the services
 * and the observer; a newer connection takes over from an older one until it ends. The tests read
 * the harness's records of links, Java calls and commands, and cover missing Java parts and
 * missing services as well.
 */
#include "bridge/private_message.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/java_shell_connection.h"
#include "tests/harness/game_harness.h"

namespace {

using eng::JavaMethod;
using Methods = std::vector<JavaMethod>;
using Links = std::vector<std::string>;

const std::string kStorePage = "market://details?id=com.quorrin.pellavo";
const std::string kMakerPage = "https://play.google.com/store/apps/developer?id=tovalm";
// The preload sits on the activity class, while the three calls below sit on the ad manager.
const JavaMethod kPreload{"com.quorrin.pellavo.AppActivity", "callLoadInterstitialAdFromTarvo", "()V"};
const JavaMethod kInterstitial{"com.quorrin.pellavo.AdmobManager", "ShowInterstitialAd", "()V"};
const JavaMethod kShowBanner{"com.quorrin.pellavo.AdmobManager", "ShowBannerAd", "()V"};
const JavaMethod kHideBanner{"com.quorrin.pellavo.AdmobManager", "HideBannerAd", "()V"};

class PrivateMessageTest : public ::testing::Test {
protected:
    // Reduces the recorded calls to their methods, in order, so that a whole list can be compared
    // at once. Whether a method was found is left out.
    Methods javaCalls() const {
        Methods out;
        for (const auto& call : harness.java.calls) out.push_back(call.method);
        return out;
    }

    GameHarness harness{GameHarness::Options{.boot = false}};
};

TEST_F(PrivateMessageTest, EachWordDoesWhatItsRowSaysAndNothingElse) {
    struct Case {
        std::string word;
        Methods java;
        Links links;
    };
    // An empty list means that nothing of that kind may happen. The row with the explicit length
    // 10 is the nine letters of showSlot1 and a zero byte; without the length the string would end
    // at that byte and match the real word. showSlot3 is the word the torch scene's finish button
    // carries.
    const Case cases[] = {
        {"rateUs", {}, {kStorePage}},
        {"moreGames", {}, {kMakerPage}},
        {"promo", {}, {}},
        {"cacheSlot1", {kPreload}, {}},
        {"showSlot1", {kInterstitial}, {}},
        {"cacheSlot2", {}, {}},
        {"showSlot2", {}, {}},
        {"showSlotB", {kShowBanner}, {}},
        {"hideSlotB", {kHideBanner}, {}},
        // Matching is exact and case-sensitive.
        {"RateUs", {}, {}},
        {"rateus", {}, {}},
        {"MOREGAMES", {}, {}},
        {"cacheslot1", {}, {}},
        {"showSlotb", {}, {}},
        {"rateUs ", {}, {}},
        {"showSlot1 ", {}, {}},
        {"\tshowSlot1", {}, {}},
        {"hideSlotB\n", {}, {}},
        {"showSlot", {}, {}},
        {"showSlot1showSlot1", {}, {}},
        {std::string("showSlot1\0", 10), {}, {}},
        {"", {}, {}},
        // Words the game sends that have no row.
        {"showSlot3", {}, {}},
        {"privacyPolicy", {}, {}},
        {"icon1", {}, {}},
        {"icon2", {}, {}},
        {"icon3", {}, {}},
        {"icon4", {}, {}},
    };
    // Counted once before the loop, so a log line from any of the words shows in the comparison
    // after it.
    const std::size_t logLines = harness.log.entries.size();
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.word + "\"");
        // All three records are emptied for each row, so the comparisons see this word's effects
        // alone.
        harness.java.calls.clear();
        harness.links.opened.clear();
        harness.commands.clear();
        privateMessage(c.word);
        EXPECT_EQ(javaCalls(), c.java);
        EXPECT_EQ(harness.links.opened, c.links);
        EXPECT_EQ(harness.commands, std::vector<std::string>{c.word});  // every word is told, acted on or not
    }
    EXPECT_EQ(harness.log.entries.size(), logLines);  // none of it is worth a log line
}

TEST_F(PrivateMessageTest, TheObserverHearsTheWordBeforeItIsActedOn) {
    std::vector<std::size_t> linksWhenHeard;
    // Uses the harness's own services, so links still land in harness.links, but puts a new
    // observer in front.
    const bridge::JavaShellConnection heard(harness.director().services(), [&](std::string_view) {
        linksWhenHeard.push_back(harness.links.opened.size());
    });
    privateMessage("rateUs");
    privateMessage("moreGames");
    // No link was open when the first word was heard and one when the second was. Acting before
    // telling would give 1 and 2.
    EXPECT_EQ(linksWhenHeard, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(harness.links.opened, (Links{kStorePage, kMakerPage}));
}

TEST_F(PrivateMessageTest, LinksAreTheSameOnEveryCall) {
    for (int i = 0; i < 3; ++i) {
        privateMessage("moreGames");
        privateMessage("rateUs");
    }
    EXPECT_EQ(harness.links.opened, (Links{kMakerPage, kStorePage, kMakerPage, kStorePage, kMakerPage, kStorePage}));
}

TEST_F(PrivateMessageTest, AMissingJavaClassOrMethodOrNoVmIsAQuietNoOp) {
    // One cause at a time: the missing class for two words, the missing method for one, the
    // detached VM for the last.
    harness.java.missingClasses = {"com.quorrin.pellavo.AdmobManager"};
    privateMessage("showSlot1");
    privateMessage("showSlotB");
    harness.java.missingClasses.clear();
    harness.java.missingMethods = {"callLoadInterstitialAdFromTarvo"};
    privateMessage("cacheSlot1");
    harness.java.missingMethods.clear();
    harness.java.attached = false;
    privateMessage("hideSlotB");

    // The harness records failed attempts too, so the four words leave four calls, each marked as
    // not found.
    ASSERT_EQ(harness.java.calls.size(), 4u);
    for (const auto& call : harness.java.calls) EXPECT_FALSE(call.found) << call.method.method;
    EXPECT_TRUE(harness.links.opened.empty());
    // The store links never needed Java.
    privateMessage("rateUs");
    EXPECT_EQ(harness.links.opened, Links{kStorePage});
}

// A plain TEST, because the fixture's harness would supply a connection. The words run once with
// no connection at all and once with one whose services are empty; x stands for a word with no
// row.
TEST(PrivateMessageWithoutServices, EveryWordIsANoOpWithoutAConnectionOrItsServices) {
    const char* words[] = {"rateUs", "moreGames", "promo", "cacheSlot1", "showSlot1", "showSlotB", "hideSlotB", "x"};
    for (const char* word : words) privateMessage(word);

    eng::Services none;  // no Java calls, no link opener
    {
        const bridge::JavaShellConnection shell(none);
        for (const char* word : words) privateMessage(word);
    }
    SUCCEED() << "nothing to call, and nothing crashed";
}

TEST(PrivateMessageWithoutServices, AnEndedConnectionGivesBackTheOneBeforeItWithItsObserver) {
    GameHarness outer{GameHarness::Options{.boot = false}};
    {
        // The inner harness connects while the outer one is still alive, so it must receive the
        // word and the outer one must not.
        GameHarness inner{GameHarness::Options{.boot = false}};
        privateMessage("rateUs");
        EXPECT_EQ(inner.links.opened.size(), 1u);
        EXPECT_EQ(inner.commands, std::vector<std::string>{"rateUs"});
        EXPECT_TRUE(outer.links.opened.empty());
        EXPECT_TRUE(outer.commands.empty());
    }
    // The inner harness and its services are gone: nothing may reach them any more.
    privateMessage("moreGames");
    // Exactly one link and one word: the outer connection is back in force with its own observer,
    // and the earlier rateUs never reached it.
    EXPECT_EQ(outer.links.opened, Links{kMakerPage});
    EXPECT_EQ(outer.commands, std::vector<std::string>{"moreGames"});
}

}  // namespace
