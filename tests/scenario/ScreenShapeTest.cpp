// The scenes at window shapes other than the reference. The level fills the window, the
// HUD on the top edge, the gun, the bag and the banner on the bottom one, the play area
// unchanged; the scenery of the level, the map and the title goes on to every edge.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "art/paint/SceneArt.h"
#include "content/Layout.h"
#include "helpers/SimRun.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiElement.h"

using namespace bh;

namespace {

struct Shape {
  int width, height;
};

// The screen box of what the object's renderer drew this frame, logical pixels.
std::optional<Rect> drawnRect(Engine& e, const GameObject* o) {
  if (!o) return std::nullopt;
  uint64_t source = 0;
  if (auto* r = o->getComponent<SpriteRenderer>()) source = r->id();
  else if (auto* u = o->getComponent<UiElement>()) source = u->id();
  const DrawList& list = e.renderer().lastDrawList();
  for (const DrawItem& item : list.items) {
    if (item.source != source) continue;
    Vec2 at = item.position, size = item.size;
    if (!item.screenSpace) {
      Vec2 perUnit{list.screenSize.x / list.view.bounds.size().x, list.screenSize.y / list.view.bounds.size().y};
      at = scaled(at - list.view.bounds.min, perUnit);
      size = scaled(size, perUnit);
    }
    Vec2 min = at - scaled(item.pivot, size);
    return Rect{min, min + size};
  }
  return std::nullopt;
}

std::optional<Rect> drawnRect(Engine& e, const char* name) { return drawnRect(e, e.find(name)); }

// What every object of that name drew this frame.
std::vector<Rect> drawnRects(Engine& e, std::string_view name) {
  std::vector<Rect> out;
  for (const auto& o : e.objects())
    if (o->name == name)
      if (std::optional<Rect> r = drawnRect(e, o.get())) out.push_back(*r);
  return out;
}

bool covers(const std::vector<Rect>& rects, Vec2 p) {
  for (const Rect& r : rects)
    if (r.min.x <= p.x && p.x <= r.max.x && r.min.y <= p.y && p.y <= r.max.y) return true;
  return false;
}



struct Shown {
  std::unique_ptr<sim::Simulator> sim;
  Vec2 screen;
};

Shown sceneAt(Shape shape, const std::string& script) {
  sim::SimOptions options;
  options.assets = testsim::gameAssets();
  options.width = shape.width;
  options.height = shape.height;
  auto sim = std::make_unique<sim::Simulator>(options);
  testsim::Run r = testsim::run(*sim, script);
  EXPECT_TRUE(r.ok) << r.errors;
  Vec2 screen = sim->engine().renderer().lastDrawList().screenSize;
  return {std::move(sim), screen};
}

struct Frame {
  Vec2 screen;
  Rect view;
  Rect band, gun, bag, banner, settings, background, topBorder;
  std::vector<Rect> chains;
};

Frame levelAt(Shape shape) {
  Shown level = sceneAt(shape, "level 7\nuntil ready\nframes 1\n");
  Engine& e = level.sim->engine();
  Frame f;
  f.screen = level.screen;
  f.view = e.renderer().lastDrawList().view.bounds;
  auto need = [&](const char* name) {
    std::optional<Rect> rect = drawnRect(e, name);
    EXPECT_TRUE(rect) << name << " is not drawn at " << shape.width << "x" << shape.height;
    return rect.value_or(Rect{});
  };
  f.band = need("HudBand");
  f.gun = need("GunBody");
  f.bag = need("Bag");
  f.banner = need("AdBannerPanel");
  f.settings = need("tapSettingBt");
  f.background = need("Background");
  f.topBorder = need("TopBorder");
  f.chains = drawnRects(e, "BorderChain");
  return f;
}

bool inside(Rect r, Vec2 screen) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= screen.x + kSlack && r.max.y <= screen.y + kSlack;
}

}  // namespace

TEST(ScreenShape, levelFillsEveryWindowWithTheHudOnTopAndTheGunOnTheBottom) {
  const Frame reference = levelAt({540, 960});
  for (Shape shape : {Shape{540, 1170}, Shape{1080, 2400}, Shape{800, 600}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    Frame f = levelAt(shape);
    Vec2 fill = fillingScreen({static_cast<float>(shape.width), static_cast<float>(shape.height)});
    EXPECT_NEAR(f.screen.x, fill.x, 1e-3f);
    EXPECT_NEAR(f.screen.y, fill.y, 1e-3f);
    // The same world units per pixel: the board, its balls and the walls keep their size.
    EXPECT_NEAR(f.view.size().y / f.screen.y, reference.view.size().y / reference.screen.y, 1e-5f);
    EXPECT_NEAR(f.view.size().x / f.screen.x, reference.view.size().x / reference.screen.x, 1e-5f);
    // The reference view is inside, on the bottom edge and centred across.
    EXPECT_NEAR(f.view.min.y, reference.view.min.y, 1e-3f);
    EXPECT_NEAR(f.view.min.x + f.view.max.x, reference.view.min.x + reference.view.max.x, 1e-3f);

    EXPECT_NEAR(f.band.max.y, f.screen.y, 0.5f) << "the HUD band sits on the top edge";
    for (const Rect* r : {&f.band, &f.gun, &f.bag, &f.banner, &f.settings}) EXPECT_TRUE(inside(*r, f.screen));
    // The bottom pieces keep their distance from the bottom edge, centred with the play area.
    float across = (f.screen.x - reference.screen.x) * 0.5f;
    for (auto [now, then] : {std::pair{f.gun, reference.gun}, {f.bag, reference.bag}, {f.banner, reference.banner},
                             {f.settings, reference.settings}}) {
      EXPECT_NEAR(now.min.y, then.min.y, 0.5f);
      EXPECT_NEAR(now.min.x, then.min.x + across, 0.5f);
    }
    // The top border never hangs in the air: its chains reach from it up under the HUD.
    ASSERT_EQ(f.chains.size(), 2u);
    for (const Rect& chain : f.chains) {
      EXPECT_LE(chain.min.y, f.topBorder.max.y);
      EXPECT_GE(chain.max.y, f.band.min.y);
      EXPECT_GE(chain.min.x, f.topBorder.min.x);
      EXPECT_LE(chain.max.x, f.topBorder.max.x);
    }
    // The scenery reaches every edge.
    EXPECT_LE(f.background.min.x, 0);
    EXPECT_LE(f.background.min.y, 0);
    EXPECT_GE(f.background.max.x, f.screen.x);
    EXPECT_GE(f.background.max.y, f.screen.y);
    // It reaches them by showing more of the scene, not by stretching the portrait picture.
    bool wider = f.screen.x * reference.screen.y > reference.screen.x * f.screen.y;
    if (wider) EXPECT_NEAR(f.background.size().y, reference.background.size().y, 0.5f);
    else EXPECT_NEAR(f.background.size().x, reference.background.size().x, 0.5f);
  }
}

TEST(ScreenShape, mapSidesShowTheCountryBesideThePathOnlyWhenTheWindowIsWider) {
  const std::string script = "scene 1\nwait 2.5\ntap tapCancel\nwait 1\nframes 1\n";
  for (Shape shape : {Shape{800, 600}, Shape{1024, 1024}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    Shown map = sceneAt(shape, script);
    std::vector<Rect> left = drawnRects(map.sim->engine(), "SideLeft"), right = drawnRects(map.sim->engine(), "SideRight");
    for (float y : {1.0f, map.screen.y * 0.5f, map.screen.y - 1}) {
      EXPECT_TRUE(covers(left, {0, y})) << "left edge at " << y;
      EXPECT_TRUE(covers(right, {map.screen.x, y})) << "right edge at " << y;
    }
  }
  Shown portrait = sceneAt({540, 1170}, script);
  EXPECT_TRUE(drawnRects(portrait.sim->engine(), "SideLeft").empty());
  EXPECT_TRUE(drawnRects(portrait.sim->engine(), "SideRight").empty());
}

TEST(ScreenShape, titleSkyGoesOnAroundItsFrameToEveryEdge) {
  for (Shape shape : {Shape{800, 600}, Shape{540, 1170}, Shape{1024, 1024}}) {
    SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height);
    Shown title = sceneAt(shape, "scene 0\nwait 2.5\n");
    std::optional<Rect> sky = drawnRect(title.sim->engine(), "MenuBg");
    ASSERT_TRUE(sky);
    EXPECT_LE(sky->min.x, 0);
    EXPECT_LE(sky->min.y, 0);
    EXPECT_GE(sky->max.x, title.screen.x);
    EXPECT_GE(sky->max.y, title.screen.y);
    // One sky, painted to the shape: no mirrored copies around it.
    EXPECT_EQ(title.sim->engine().find("MenuBgMirror"), nullptr);
  }
}

TEST(ScreenShape, backgroundsReachPastEveryViewUpToTheWidestAndKeepThePortraitBehindTheBoard) {
  using content::SceneReach;
  const float h = 2 * layout::kCameraHalfHeight;
  const Vec2 reference{h * layout::kScreen.x / layout::kScreen.y, h};
  const Vec2 margin = content::backgroundWorldSize() - reference;
  EXPECT_EQ(content::backgroundReach(reference, layout::kReferenceView), SceneReach{});
  // 800x600, 1920x1080, 1024x1024, 540x1170 and 1080x2400 in world units.
  for (Vec2 view : {Vec2{27.2f, 20.4f}, Vec2{36.27f, 20.4f}, Vec2{20.4f, 20.4f}, Vec2{11.475f, 24.86f}, Vec2{11.475f, 25.5f}}) {
    SCOPED_TRACE(testing::Message() << view.x << " x " << view.y);
    Vec2 size = content::backgroundWorldSize(content::backgroundReach(view, layout::kReferenceView));
    EXPECT_GE(size.x, view.x + margin.x);
    EXPECT_GE(size.y, view.y + margin.y);
  }
  SceneReach widest = content::backgroundReach({200, 200}, layout::kReferenceView);
  EXPECT_EQ(widest.sides, 2);
  EXPECT_EQ(widest.top, 1);

  const SceneReach reach{0.4f, 0.2f};
  for (int i = 0; i < content::kBackgroundCount; ++i) {
    Image portrait = content::drawBackground(i), wide = content::drawBackground(i, reach);
    int dx = static_cast<int>(std::lround(portrait.width() * reach.sides));
    int dy = static_cast<int>(std::lround(portrait.height() * reach.top));
    ASSERT_EQ(wide.width(), portrait.width() + 2 * dx);
    ASSERT_EQ(wide.height(), portrait.height() + dy);
    double differ = 0;
    int n = 0;
    for (int y = portrait.height() / 10; y < portrait.height() * 6 / 10; ++y)
      for (int x = portrait.width() / 5; x < portrait.width() * 4 / 5; ++x, ++n) {
        Color a = portrait.pixel(x, y), b = wide.pixel(x + dx, y + dy);
        differ += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
      }
    EXPECT_LT(differ / n, 0.01) << "background " << i << " changed behind the board";
  }
}
