/*
 * Checks how texts choose their font, outline and size, first in the draw list and then in real
 * pixels. The draw list tests find the item a component produced and compare its look and box. The
 * pixel tests render one frame offscreen to a PNG, load it again and measure the rectangle the
 * letters cover, which shows whether fitting and wrapping kept a text inside its box. A final case
 * gives a font path that does not exist and expects a single log line and a fallback font.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/UiParts.h"
#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/app/App.h"
#include "platform/app/EngineFactory.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiText.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

using TextLookTest = UiFixture;

TEST_F(TextLookTest, boldTextGetsTheDisplayLookAndATextCanOptOut) {
  struct Case {
    const char* name;
    bool bold;
    Color color;
    // Empty means the look follows from `bold` and the colour. A TextLook{} is a value of its own,
    // even though it holds only defaults, and overrides both.
    std::optional<TextLook> own;
    TextFont font;
    bool outlined;
  };
  const Color white{1, 1, 1, 1}, ink{0.2f, 0.1f, 0.3f, 1};
  const Case cases[] = {
      {"a bold title", true, white, {}, TextFont::Display, true},
      {"dark bold letters, no dark outline", true, ink, {}, TextFont::Display, false},
      {"small print", false, white, {}, TextFont::Text, false},
      {"a bold text that opts out", true, white, TextLook{}, TextFont::Text, false},
  };
  for (const Case& c : cases) {
    auto* ui = engine.createObject(c.name)->addComponent<UiText>();
    ui->text = "25";
    ui->bold = c.bold;
    ui->color = c.color;
    ui->look = c.own;
    auto* world = engine.createObject(c.name)->addComponent<TextRenderer>();
    world->text = "25";
    world->bold = c.bold;
    world->color = c.color;
    world->look = c.own;
    frames();
    // Interface and world texts got the same settings above, so one set of expectations holds for
    // both.
    for (const Component* text : {static_cast<const Component*>(ui), static_cast<const Component*>(world)}) {
      const DrawItem* item = drawnBy(*text);
      ASSERT_NE(item, nullptr) << c.name;
      EXPECT_EQ(item->look.font, c.font) << c.name;
      EXPECT_EQ(item->look.outline > 0, c.outlined) << c.name;
      EXPECT_EQ(item->look.shadowOffset != Vec2{}, c.outlined) << c.name;
    }
  }
}

TEST_F(TextLookTest, theBoxOfAWorldTextReachesTheDrawListInItsScale) {
  auto* text = engine.createObject("shots")->addComponent<TextRenderer>();
  text->text = "125";
  text->maxWidth = 0.8f;
  text->transform().localScale = {2, 2, 1};
  frames();
  ASSERT_NE(drawnBy(*text), nullptr);
  // The width is set in local units and scaled on the way to the draw list: 0.8 × 2 = 1.6.
  EXPECT_FLOAT_EQ(drawnBy(*text)->maxWidth, 1.6f);
  EXPECT_LE(text->worldBounds()->size().x, 1.6f + 1e-4f);
}

TEST(HudText, aWalletPastAHundredThousandIsSetInTheDisplayFontWithinItsBox) {
  bh::sim::Simulator sim({.assets = testsim::gameAssets()});
  auto r = testsim::run(sim, "store COIN_N 123456\nlevel 1\nframes 3\n");
  ASSERT_TRUE(r.ok) << r.errors;
  GameObject* coins = sim.engine().find("TxtCoin");
  ASSERT_NE(coins, nullptr);
  const uint64_t source = coins->getComponent<UiText>()->id();
  const DrawList& list = sim.engine().renderer().lastDrawList();
  const DrawItem* item = nullptr;
  // Draw items carry the id of the component they came from, which tells the coin counter apart
  // from other texts on the screen.
  for (const DrawItem& i : list.items)
    if (i.source == source) item = &i;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(list.text(*item), "123456");
  EXPECT_EQ(item->look.font, TextFont::Display);
  EXPECT_GT(item->look.outline, 0);
  EXPECT_GT(item->maxWidth, 0) << "the counter has a box to fit in";
  EXPECT_LT(item->position.x + item->maxWidth, list.screenSize.x * 0.5f) << "a box left of the score slider";
}

// ---------------------------------------------------------------- drawn

// Where a text's letters and outline landed on a black frame, window pixels.
struct Ink {
  // The start values lie outside any image, so the first inked pixel replaces all four. With no
  // ink `right` stays -1, which is what any() tests. The edges are inclusive: columns 10 to 19
  // give a width of 10.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool any() const { return right >= 0; }
};

// An engine drawing into a 540 × 960 surface, one window pixel a reference pixel.
struct DrawnText : ::testing::Test {
  Engine engine;
  std::vector<std::string> log;

  explicit DrawnText(FontFiles fonts = content::gameFonts(testsim::gameAssets())) : engine(makeEngine(config(std::move(fonts)))) {
    engine.renderer().backend().setLog([this](const std::string& line) { log.push_back(line); });
  }
  // Static because it runs in the initializer of `engine`, before the fixture's members exist.
  static EngineConfig config(FontFiles fonts) {
    std::string error;
    EngineConfig c;
    c.renderBackend = makeOffscreenBackend(540, 960, &error, std::move(fonts));
    EXPECT_NE(c.renderBackend, nullptr) << error;
    return c;
  }

  UiText* text(const std::string& s, float fontSize) {
    auto* t = engine.createObject("text")->addComponent<UiText>();
    t->text = s;
    t->fontSize = fontSize;
    t->bold = true;
    return t;
  }

  Ink drawn() {
    std::string error;
    // Has to live until the image is loaded, so it is declared in the function and not in a
    // narrower block.
    testscratch::ScratchFolder scratch;
    std::string path = (scratch / "text-frame.png").string();
    EXPECT_TRUE(renderOffscreenFrames(engine, 1, path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    Ink ink;
    if (!loaded) return ink;
    // RGBA32 fixes the byte order in memory to red, green, blue, alpha on every platform, which
    // the indexing of p below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) {
        // Rows are stepped by pitch, not by width × 4, because a surface may pad its rows.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // The outline counts, the faint shadow does not.
        if (p[0] + p[1] + p[2] < 60) continue;
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
    SDL_FreeSurface(rgba);
    return ink;
  }
};

TEST_F(DrawnText, theLongestValuesFitTheirBoxesAndShortOnesKeepTheirSize) {
  struct Case {
    const char* text;
    float fontSize, box;
    // The least share of the box a fitted text fills: shrunk to fit, not to nothing.
    float fills;
  };
  const Case cases[] = {
      {"LEVEL 1234", 72, 260, 0.85f},
      {"123456", 40, 104, 0.85f},
      {"123456789", 28, 104, 0.85f},
  };
  for (const Case& c : cases) {
    UiText* t = text(c.text, c.fontSize);
    t->width = c.box;
    t->fit = true;
    Ink ink = drawn();
    ASSERT_TRUE(ink.any()) << c.text;
    // Texts sit around the middle of the 540 wide frame, at 270. A box of 260 therefore reaches
    // from 140 to 400.
    EXPECT_GE(ink.left, 270 - c.box / 2) << c.text;
    EXPECT_LE(ink.right, 270 + c.box / 2) << c.text;
    // Guards against shrinking too far: in a box of 104 the ink must be at least 88.4 pixels wide.
    EXPECT_GE(ink.width(), c.box * c.fills) << c.text;
    // Hidden so that its ink does not widen the rectangle measured for the next text.
    t->gameObject()->setActive(false);
  }
  UiText* level = text("LEVEL 7", 40);
  level->width = 260;
  level->fit = true;
  Ink ink = drawn();
  EXPECT_LT(ink.width(), 200) << "room to spare: the font keeps its size";
  EXPECT_GE(ink.height(), 40 * 0.69f) << "capitals a cap height tall";
}

TEST_F(DrawnText, aLongHintWrapsAndShrinksIntoItsBox) {
  UiText* hint = text("Pop three or more balls of one colour to free the baby dragons in their bubbles "
                      "before your shots run out, and bank the shots you keep as bonus coins",
                      36);
  hint->width = 320;
  hint->height = 120;
  hint->fit = true;
  Ink ink = drawn();
  // Asked after drawn(), since the fitted size belongs to a frame that has been laid out.
  EXPECT_LT(hint->fittedSize(), 36);
  EXPECT_GT(hint->fittedSize(), 12) << "shrunk only as far as it must";
  EXPECT_GE(ink.left, 270 - 160);
  EXPECT_LE(ink.right, 270 + 160);
  EXPECT_GE(ink.top, 480 - 60);
  EXPECT_LE(ink.bottom, 480 + 60);
  // More than 72 pixels of ink at a font size under 36 takes several lines, so this also shows
  // that the text wrapped.
  EXPECT_GT(ink.height(), 120 * 0.6f) << "it fills the box's height";
}

struct MissingDisplayFont : DrawnText {
  MissingDisplayFont() : DrawnText(FontFiles{.display = "/nonexistent/Display.ttf"}) {}
};

TEST_F(MissingDisplayFont, isOneLineNamingTheFileThenTheBoldTextFont) {
  text("LEVEL 12", 48);
  EXPECT_TRUE(drawn().any()) << "the title is drawn in the fallback font";
  // A second frame with the same missing font: the log must still hold one line, so the failure is
  // not reported again for each frame.
  drawn();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("render: ", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("/nonexistent/Display.ttf"), std::string::npos) << log[0];
}

}  // namespace
}  // namespace bh::test
