/*
 * Checks how key = value text becomes store link settings, and what the settings file in the game
 * assets holds. Good text must give a result, bad text must give none and leave a message in
 * error, and the loader must read the asset file without logging a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/StoreLinks.h"

using bh::content::parseStoreLinkSettings;

TEST(MenuStoreLinks, readsThePrefixAndBothIdentifiers) {
  std::string error;
  // The text mixes a comment, a blank line, a trailing space with a carriage return, and a key
  // with no spaces round its equals sign. The prefix itself ends in "=", so only the first equals
  // sign on a line may split key from value.
  auto s = parseStoreLinkSettings(
      "# links\n\ndetails_page_prefix = https://shop.test/details?id= \r\n"
      "package_id=com.test.game\nother_app_id = com.test.other_2\n",
      &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->detailsPagePrefix, "https://shop.test/details?id=");
  EXPECT_EQ(s->packageIdentifier, "com.test.game");
  EXPECT_EQ(s->otherAppIdentifier, "com.test.other_2");
  EXPECT_EQ(s->otherAppName, bh::content::kDefaultOtherAppName) << "the name is optional";

  s = parseStoreLinkSettings(
      "details_page_prefix = https://shop.test/details?id=\npackage_id = a.b\nother_app_id = c.d\n"
      "other_app_name = Dragon Puzzles: Gold!\n",
      &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->otherAppName, "Dragon Puzzles: Gold!");
}

TEST(MenuStoreLinks, refusesMalformedTextNamingTheProblem) {
  const std::string prefix = "details_page_prefix = https://shop.test/?id=\n";
  const std::string ids = "package_id = a.b\nother_app_id = c.d\n";
  struct Case {
    std::string text, problem;
  } cases[] = {
      {prefix + "package_id = a.b\n", "other_app_id is missing"},
      {prefix + "package_id =\n", "line 2: package_id is empty"},
      {prefix + ids + "colour = red\n", "line 4: unknown key \"colour\""},
      {prefix + ids + "package_id = e.f\n", "line 4: \"package_id\" is set twice"},
      {"details_page_prefix = file:///etc/?id=\n" + ids, "details_page_prefix must be an http"},
      {"details_page_prefix = https://a b/?id=\n" + ids, "details_page_prefix must be an http"},
      {prefix + "package_id = a.b&x=1\nother_app_id = c.d\n", "package_id may hold only"},
      {prefix + "package_id = a.b\nother_app_id = c d\n", "other_app_id may hold only"},
      {prefix + ids + "other_app_name = A\tB\n", "line 4: other_app_name must be at most 40"},
      {prefix + ids + "other_app_name = " + std::string(41, 'x') + "\n", "line 4: other_app_name must be"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseStoreLinkSettings(c.text, &error)) << c.text;
    // rfind with position 0 matches only at the very start, so each problem is the opening of the
    // message and its tail may change freely.
    EXPECT_EQ(error.rfind(c.problem, 0), 0u) << "got: " << error;
  }
}

TEST(MenuStoreLinks, theShippedFileHoldsOnlyPlaceholders) {
  std::vector<std::string> log;
  auto s = bh::content::loadStoreLinkSettings(std::string(BUBBLEHATCH_GAME_ASSETS) + "/" + bh::content::kStoreLinksFile,
                                              [&log](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(s);
  EXPECT_TRUE(log.empty());
  EXPECT_NE(s->detailsPagePrefix.find("example"), std::string::npos);
  EXPECT_EQ(s->packageIdentifier.rfind("com.example.", 0), 0u);
  EXPECT_EQ(s->otherAppIdentifier.rfind("com.example.", 0), 0u);
}
