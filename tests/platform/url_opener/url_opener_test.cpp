/*
 * Checks which addresses the opener passes on to its launcher: http and https with a host and no
 * whitespace, in any letter case. The rest are refused and logged, and a failed launch is logged
 * as well.
 */
#include "platform/url_opener/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/url_opener/fake_url_opener.h"

namespace {

using zk::platform::FakeUrlOpener;

TEST(UrlOpenerTest, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"/usr/bin/xterm", false},
      {"example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
      {"httpsx://example.org", false},
  };
  for (const Case& c : cases) {
    // A new capture and opener for each case, so an earlier refusal or launch cannot count for
    // this one.
    zk::log::LogCapture logs;
    FakeUrlOpener opener;
    EXPECT_EQ(opener.open(c.url), c.opened) << c.url;
    EXPECT_EQ(opener.launched.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(logs.contains("refused to open"), !c.opened) << c.url;
  }
}

TEST(UrlOpenerTest, AFailedLaunchIsLoggedAndReported) {
  zk::log::LogCapture logs;
  // The address itself is acceptable, so the false result can come only from the launcher.
  zk::platform::UrlOpener opener([](const std::string&) { return false; });
  EXPECT_FALSE(opener.open("https://example.org"));
  EXPECT_TRUE(logs.contains("could not open \"https://example.org\""));
}

}  // namespace
