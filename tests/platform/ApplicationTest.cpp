/*
 * Checks what happens to a link handed to the application: RecordingApplication, the engine's
 * default, logs and keeps it, while DesktopApplication passes it to the xdg-open command. The
 * desktop tests supply their own logger and process starter as lambdas, so no browser runs. Each
 * outcome is read from the argument lists and log lines that those lambdas collect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/DesktopApplication.h"
#include "platform/app/EngineFactory.h"
#include "platform/app/RecordingApplication.h"
#include "platform/core/Engine.h"

namespace bh {
namespace {

TEST(RecordingApplication, isTheEnginesAppByDefaultAndLogsAndKeepsEveryLink) {
  Engine engine = makeEngine();
  auto* app = dynamic_cast<RecordingApplication*>(&engine.application());
  ASSERT_NE(app, nullptr);
  engine.application().openURL("market://details?id=game");
  engine.application().openURL("https://example.org/game");
  EXPECT_EQ(app->links(), (std::vector<std::string>{"market://details?id=game", "https://example.org/game"}));
  EXPECT_EQ(engine.logLines().back(), "link: https://example.org/game");
  // Reading links() above did not use the links up: both still count as new here. Each take moves
  // the mark on, so the last call returns just the link opened after it.
  EXPECT_EQ(app->takeNewLinks().size(), 2u);
  EXPECT_TRUE(app->takeNewLinks().empty());
  app->openURL("https://example.org/again");
  EXPECT_EQ(app->takeNewLinks(), std::vector<std::string>{"https://example.org/again"});
}

TEST(DesktopApplication, opensWebAndStoreLinksWithTheBrowserAndRefusesEverythingElseWithoutStartingIt) {
  std::vector<std::vector<std::string>> started;
  std::vector<std::string> log;
  DesktopApplication app(
      "com.example.game", [&](const std::string& line) { log.push_back(line); },
      [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
      });
  EXPECT_EQ(app.identifier(), "com.example.game");

  const char* opened[] = {"https://example.org/details?id=com.example.game", "http://example.org",
                          "HTTPS://EXAMPLE.ORG", "market://details?id=com.example.game",
                          "itms-apps://apps.example.com/app/id1"};
  for (const char* url : opened) {
    started.clear();
    app.openURL(url);
    ASSERT_EQ(started.size(), 1u) << url;
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", url}));
  }

  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-help", "https://", "",
                           "https://example.org/a b", "https://example.org/\nrm", "ftp://example.org"};
  // Cleared once and not inside the loop, so the single check at the end covers every refused
  // link.
  started.clear();
  for (const char* url : refused) {
    log.clear();
    app.openURL(url);
    ASSERT_EQ(log.size(), 1u) << url;
    EXPECT_NE(log[0].find("refused"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find('\n'), std::string::npos) << "one line, whatever the link holds";
  }
  EXPECT_TRUE(started.empty());
}

TEST(DesktopApplication, aBrowserThatCannotStartIsLogged) {
  std::vector<std::string> log;
  DesktopApplication app(
      "id", [&](const std::string& line) { log.push_back(line); },
      [](const std::vector<std::string>&) { return false; });
  app.openURL("https://example.org");
  // back() needs a non-empty log, hence the assert rather than an expect.
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("cannot start xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace bh
