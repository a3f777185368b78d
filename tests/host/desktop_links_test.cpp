/*
 * Runs desktopUrl() over a table of links, each paired with the address it must give, or with
 * nothing where it must be refused.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "host/desktop_links.h"

namespace {

struct LinkCase {
    const char* link;
    std::optional<std::string> opens;  // nothing: refused
};

class DesktopLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DesktopLinks, BecomeAWebAddressOrAreRefused) {
    const LinkCase& c = GetParam();
    std::string why;
    const auto url = desktopUrl(c.link, why);
    EXPECT_EQ(url, c.opens) << c.link;
    // A refusal must also give its reason; what the reason holds after a success is not checked.
    if (!c.opens) {
        EXPECT_FALSE(why.empty()) << c.link;
    }
}

// Of the market links only the one with a plain id passes, and that id is carried into the https
// address. The refused rows cover an extra parameter, an empty id, a search, other schemes, no
// host, a space and no scheme.
INSTANTIATE_TEST_SUITE_P(
    Schemes, DesktopLinks,
    ::testing::Values(
        LinkCase{"https://play.google.com/store/apps/developer?id=tovalm",
                 "https://play.google.com/store/apps/developer?id=tovalm"},
        LinkCase{"http://example.org/", "http://example.org/"},
        LinkCase{"market://details?id=com.quorrin.pellavo",
                 "https://play.google.com/store/apps/details?id=com.quorrin.pellavo"},
        // Nothing but a plain id may ride into the store's address.
        LinkCase{"market://details?id=com.x&referrer=y", std::nullopt},
        LinkCase{"market://details?id=", std::nullopt},
        LinkCase{"market://search?q=pellavo", std::nullopt},
        LinkCase{"javascript:alert(1)", std::nullopt},
        LinkCase{"file:///etc/passwd", std::nullopt},
        LinkCase{"", std::nullopt},
        LinkCase{"https://", std::nullopt},
        LinkCase{"https://example.org/a b", std::nullopt},
        LinkCase{"play.google.com", std::nullopt}));

}  // namespace
