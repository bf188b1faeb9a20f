/*
 * Checks the text formats behind the game's art: the palette of named colours and the animation
 * clips made of timed keys. Shipped data is parsed to show that it reads, while small inline texts
 * pin down how single entries are interpreted. Broken texts must be refused with an exact message
 * that says where the fault is, so a change to a parser's wording has to be matched here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtData.h"
#include "art/anim/ClipText.h"
#include "art/anim/MascotAnimations.h"
#include "art/paint/BallArt.h"
#include "art/paint/Palette.h"
#include "platform/render/Image.h"

using namespace bh;
using namespace bh::content;

namespace {

// The order matters, because a key stores its pose as an index into this list: "stand" is 0 and
// "wave" is 1.
const std::vector<std::string_view> kPoses = {"stand", "wave"};

struct ClipCase {
  const char* name;
  const char* text;
  const char* error;  // nullptr: it reads
};

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<ClipCase>& info) { return info.param.name; }

class ClipTextRead : public ::testing::TestWithParam<ClipCase> {};

}  // namespace

TEST(Palette, readsTheShippedColoursByName) {
  Palette palette;
  std::string error;
  ASSERT_TRUE(parsePalette(artDataText("palette.txt"), &palette, &error)) << error;
  // The red ball the title's gift box and the board share.
  EXPECT_EQ(palette.at("ball.red"), hexColor(0xe53935));
  // The empty shade stands for the plain colour, so red needs ball.red, ball.red.light and
  // ball.red.dark.
  for (const char* colour : kBallColourNames)
    for (const char* shade : {"", ".light", ".dark"})
      EXPECT_TRUE(palette.count(std::string("ball.") + colour + shade)) << colour << shade;
  EXPECT_EQ(paletteColour("text.cream"), hexColor(0xfff6d8));
}

TEST(Palette, refusesWhatIsNotAColourNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"sky = #12345", "line 1: sky is not #rrggbb"},
      {"# blue\nsky = 1e88e5", "line 2: sky is not #rrggbb"},
      {"sky = #1e88eg", "line 1: sky is not #rrggbb"},
      {"sky = #1e88e5\nsky = #000000", "line 2: \"sky\" is set twice"},
  };
  for (const auto& c : cases) {
    Palette palette;
    std::string error;
    EXPECT_FALSE(parsePalette(c.text, &palette, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ClipText, shipsTheMascotClipsWhole) { EXPECT_EQ(mascotClipsProblem(), ""); }

// The shake runs from 0.4 to 0.7 in steps of 0.1 around a lean of 2 with a swing of 5. That gives
// three tilts, 2 + 5 = 7, 2 - 5 = -3 and 7 again, then a key at 0.7 back at 2. A "rest" key has no
// pose and stores frame -1.
TEST(ClipText, readsKeysChannelsAndShakes) {
  std::map<std::string, ClipText> clips;
  std::string error;
  ASSERT_TRUE(parseClipText("hop.seconds = 1\nhop.keys = 0 wave 1.1 0.9; 0.2 stand 1 1 0 0.05 -3 out; "
                            "shake stand 0.4 0.7 0.1 2 5; 1 rest",
                            kPoses, {"hop"}, &clips, &error))
      << error;
  const ClipText& hop = clips.at("hop");
  EXPECT_FLOAT_EQ(hop.seconds, 1);
  ASSERT_EQ(hop.keys.size(), 7u);  // two keys, a shake of three tilts and its rest, the last key
  EXPECT_EQ(hop.keys[0].frame, 1);
  EXPECT_FLOAT_EQ(hop.keys[0].scale.x, 1.1f);
  EXPECT_FLOAT_EQ(hop.keys[1].offset.y, 0.05f);
  EXPECT_FLOAT_EQ(hop.keys[1].rotation, -3);
  EXPECT_EQ(hop.keys[1].ease, Ease::Out);
  // The shake tilts either side of its lean, in turn, and comes back to it at its end.
  EXPECT_FLOAT_EQ(hop.keys[2].rotation, 7);
  EXPECT_FLOAT_EQ(hop.keys[3].rotation, -3);
  EXPECT_FLOAT_EQ(hop.keys[4].rotation, 7);
  EXPECT_FLOAT_EQ(hop.keys[5].t, 0.7f);
  EXPECT_FLOAT_EQ(hop.keys[5].rotation, 2);
  EXPECT_EQ(hop.keys[6].frame, -1);
}

TEST_P(ClipTextRead, refusesABrokenClipNamingWhere) {
  std::map<std::string, ClipText> clips;
  std::string error;
  bool read = parseClipText(GetParam().text, kPoses, {"hop"}, &clips, &error);
  // A case without an expected error only has to parse; what it parsed into is not compared.
  if (!GetParam().error) {
    EXPECT_TRUE(read) << error;
    return;
  }
  EXPECT_FALSE(read);
  EXPECT_EQ(error, GetParam().error);
}

// Keys are numbered from 1 within their clip, so the misspelt pose after the first semicolon is
// key 2. A missing entry belongs to no line, so that message carries no line number.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClipTextRead,
    ::testing::Values(
        ClipCase{"plain", "hop.seconds = 0.5\nhop.keys = 0 stand; 0.5 rest", nullptr},
        ClipCase{"unknownPose", "hop.seconds = 1\nhop.keys = 0 stand; 0.5 stnd",
                 "line 2: hop.keys: key 2: \"stnd\" is not a pose"},
        ClipCase{"unknownEase", "hop.seconds = 1\nhop.keys = 0 stand 1 1 0 0 0 wobbly",
                 "line 2: hop.keys: key 1: \"wobbly\" is not an ease"},
        ClipCase{"halfAPair", "hop.seconds = 1\nhop.keys = 0 stand 1.1", "line 2: hop.keys: key 1: is not TIME POSE [SX SY [DX DY [DEGREES [EASE]]]]"},
        ClipCase{"backInTime", "hop.seconds = 1\nhop.keys = 0.5 stand; 0.2 rest", "line 2: hop.keys: its keys go back in time"},
        ClipCase{"noLength", "hop.seconds = 0\nhop.keys = 0 stand", "line 1: hop.seconds is not a time in seconds"},
        ClipCase{"missingKeys", "hop.seconds = 1", "hop.keys is missing"},
        ClipCase{"unknownClip", "jump.seconds = 1", "line 1: unknown key \"jump.seconds\""}),
    caseName);
