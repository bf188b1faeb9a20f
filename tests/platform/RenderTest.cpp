#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/ScratchFolder.h"
#include "helpers/SimRun.h"
#include "platform/app/App.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace bh;

namespace {

// Writes each hook call as the object's name and the event into a list owned by the test. Several
// objects can share one list, which then also shows the order of their events.
struct VisibilityLog : Component {
  std::vector<std::string>* log;
  explicit VisibilityLog(std::vector<std::string>* l) : log(l) {}
  void onBecameVisible() override { log->push_back(gameObject()->name + ".visible"); }
  void onBecameInvisible() override { log->push_back(gameObject()->name + ".invisible"); }
};

// The camera stands at the origin with a half height of 10, so it sees y from -10 to 10. The
// visibility tests place their objects by that range.
struct RenderFixture : ::testing::Test {
  Engine engine = makeEngine();
  Sprite sprite;
  RenderFixture() {
    GameObject* cam = engine.createObject("camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->orthographicSize = 10;
    sprite = engine.renderer().makeSprite(Image(8, 8), {1, 1});
  }
  // The sprite is 1 × 1 world unit. Layer and order default to the plain case, so a test names
  // them only where sorting matters.
  SpriteRenderer* sprite_at(const char* name, Vec2 at, const char* layer = "Default", int order = 0) {
    GameObject* o = engine.createObject(name);
    o->transform.localPosition = {at.x, at.y, 0};
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
  }
  // Gives the component ids in the order they are drawn, so one comparison checks both what is
  // drawn and what lies on top.
  std::vector<uint64_t> drawnSources() {
    std::vector<uint64_t> out;
    for (const DrawItem& i : engine.renderer().lastDrawList().items) out.push_back(i.source);
    return out;
  }
};

}  // namespace

// Creation order is deliberately unlike the expected order: the UI image comes first but is drawn
// after the world. The ball's order of -100 shows that the layer outranks the order, and the two
// sprites at order 5 fall back on creation. A layer name that was not registered sorts as
// "Default", here at order 0 and so before the text at 1.
TEST_F(RenderFixture, drawOrderIsLayerThenOrderThenCreationWithTheUiOnTop) {
  engine.renderer().setSortingLayers({"Background", "Default", "Ball"});
  auto* ui = engine.createObject("ui")->addComponent<UiImage>();
  ui->sprite = sprite;
  auto* ball = sprite_at("ball", {0, 0}, "Ball", -100);
  auto* high = sprite_at("high", {0, 0}, "Default", 5);
  auto* back = sprite_at("back", {0, 0}, "Background", 50);
  auto* unknown = sprite_at("unknown", {0, 0}, "NoSuchLayer", 0);
  auto* highLater = sprite_at("highLater", {0, 0}, "Default", 5);
  auto* text = engine.createObject("text")->addComponent<TextRenderer>();
  text->text = "12";
  text->sortingOrder = 1;
  auto* label = engine.createObject("label")->addComponent<UiText>();
  label->text = "Level 1";
  step();
  EXPECT_EQ(drawnSources(), (std::vector<uint64_t>{back->id(), unknown->id(), text->id(), high->id(),
                                                   highLater->id(), ball->id(), ui->id(), label->id()}));
  const DrawList& list = engine.renderer().lastDrawList();
  EXPECT_EQ(list.text(list.items[2]), "12");
  EXPECT_TRUE(list.items[6].screenSpace);
  // From 5 to -1 it passes the text and the unknown sprite at 0, which puts it right after the
  // background at index 1.
  high->sortingOrder = -1;
  step();
  EXPECT_EQ(drawnSources()[1], high->id()) << "orders are read every frame";
}

TEST_F(RenderFixture, inactiveObjectsAndDisabledRenderersDrawNothing) {
  GameObject* parent = engine.createObject("parent");
  auto* child = sprite_at("child", {0, 0});
  child->gameObject()->transform.setParent(parent);
  auto* disabled = sprite_at("disabled", {0, 0});
  auto* shown = sprite_at("shown", {0, 0});
  auto* line = engine.createObject("line")->addComponent<LineRenderer>();
  line->points = {{-1, 0, 0}, {1, 1, 0}};
  // Only the parent is switched off; the child itself stays active and must vanish through it,
  // then come back when the parent does.
  parent->setActive(false);
  disabled->setEnabled(false);
  step();
  EXPECT_EQ(drawnSources(), (std::vector<uint64_t>{shown->id(), line->id()}));
  // The item does not hold its points itself; they are asked from the draw list it belongs to.
  EXPECT_EQ(engine.renderer().lastDrawList().points(engine.renderer().lastDrawList().items[1]).size(), 2u);
  parent->setActive(true);
  engine.destroy(shown->gameObject());
  step(2);
  EXPECT_EQ(drawnSources(), (std::vector<uint64_t>{child->id(), line->id()}));
}

TEST_F(RenderFixture, spriteRecordCarriesWorldPoseScaleAndFlip) {
  GameObject* parent = engine.createObject("parent");
  parent->transform.localPosition = {1, 2, 0};
  parent->transform.localScale = {2, 2, 1};
  auto* r = sprite_at("s", {0, 0});
  r->gameObject()->transform.setParent(parent, false);
  r->gameObject()->transform.localPosition = {0.5f, 0, 0};
  r->gameObject()->transform.localScale = {-1, 1, 1};
  r->gameObject()->transform.localRotation = 30;
  r->sprite.size = {0.98f, 0.5f};
  r->sprite.pivot = {0.25f, 0.5f};
  r->color = {1, 0, 0, 0.5f};
  step();
  const DrawItem& item = engine.renderer().lastDrawList().items.at(0);
  EXPECT_FLOAT_EQ(item.position.x, 2);
  EXPECT_FLOAT_EQ(item.position.y, 2);
  EXPECT_FLOAT_EQ(item.size.x, 1.96f);
  EXPECT_FLOAT_EQ(item.size.y, 1);
  EXPECT_FLOAT_EQ(item.rotation, 30);
  EXPECT_TRUE(item.flipX);
  EXPECT_FLOAT_EQ(item.pivot.x, 0.75f) << "the mirrored image keeps its pivot point on the object";
  EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));
}

// The second camera, 20 units up, sees y from 10 to 30 and so borders on the first one's view. A
// ball moved from one view to the other is still seen, and no hook may be raised until it has left
// both.
TEST_F(RenderFixture, leavingEveryViewRaisesInvisibleOnceAndReturningRaisesVisible) {
  std::vector<std::string> log;
  GameObject* second = engine.createObject("second camera");
  second->transform.localPosition = {0, 20, 0};
  second->addComponent<Camera>()->orthographicSize = 10;
  auto* ball = sprite_at("ball", {0, 0});
  ball->gameObject()->addComponent<VisibilityLog>(&log);
  auto* far = sprite_at("far", {100, 0});
  far->gameObject()->addComponent<VisibilityLog>(&log);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"ball.visible"})) << "one first seen outside every view stays quiet";
  EXPECT_TRUE(ball->isVisible());
  EXPECT_FALSE(far->isVisible());
  log.clear();
  ball->gameObject()->transform.localPosition = {0, 10, 0};  // on the edge shared by both views
  // Several frames are run after each move, so that an event raised again on every frame would
  // show up in the log.
  step(3);
  EXPECT_TRUE(log.empty());
  ball->gameObject()->transform.localPosition = {0, 25, 0};  // only the second camera sees it
  step(3);
  EXPECT_TRUE(log.empty());
  ball->gameObject()->transform.localPosition = {30, 0, 0};
  step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"ball.invisible"}));
  EXPECT_FALSE(ball->isVisible());
  EXPECT_EQ(engine.renderer().lastDrawList().count(DrawItem::Kind::Sprite), 0u) << "culled";
  ball->gameObject()->transform.localPosition = {5, 0, 0};
  step(3);
  // The log was not cleared after the ball left, so this also proves that no second "invisible"
  // slipped in before its return.
  EXPECT_EQ(log, (std::vector<std::string>{"ball.invisible", "ball.visible"}));
}

// The hook destroys its own object while the frame that raised it is still running. Later frames
// must not call it again, and the reference held by the test must turn empty rather than point at
// a dead object.
TEST_F(RenderFixture, visibilityHookMayDestroyItsObject) {
  struct DestroyWhenGone : Component {
    int* calls;
    explicit DestroyWhenGone(int* c) : calls(c) {}
    void onBecameInvisible() override {
      ++*calls;
      engine().destroy(gameObject());
    }
  };
  int calls = 0;
  auto* shot = sprite_at("shot", {0, 0});
  shot->gameObject()->addComponent<DestroyWhenGone>(&calls);
  Ref<GameObject> object = shot->gameObject();
  step();
  shot->gameObject()->transform.localPosition = {0, 50, 0};
  step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(object);
}

TEST_F(RenderFixture, identicalImagesShareOneTexture) {
  auto& null = dynamic_cast<NullRenderBackend&>(engine.renderer().backend());
  size_t before = null.textures().size();
  Image a(16, 4), b(16, 4);
  a.fillCircle({2, 2}, 2, Fill(Color{1, 0, 0, 1}));
  b.fillCircle({2, 2}, 2, Fill(Color{1, 0, 0, 1}));
  int ta = engine.renderer().createTexture(a);
  EXPECT_EQ(engine.renderer().createTexture(b), ta);
  b.fillCircle({12, 2}, 2, Fill(Color{0, 0, 1, 1}));
  EXPECT_NE(engine.renderer().createTexture(b), ta);
  ASSERT_EQ(null.textures().size(), before + 2);
  EXPECT_EQ(null.textures()[ta].width, 16);
  EXPECT_EQ(null.textures()[ta].height, 4);
  // A hash kept from before is dropped by every kind of write.
  Image c = a;
  c.clear(Color{0, 0, 0, 0});
  EXPECT_NE(c.contentHash(), a.contentHash());
  EXPECT_EQ(Image(16, 4).contentHash(), c.contentHash());
  Image d = a;
  d.clipToCircle({2, 2}, 1);
  EXPECT_NE(d.contentHash(), a.contentHash());
}

TEST_F(RenderFixture, aRenderFilterThatTurnsAFrameDownKeepsTheLastList) {
  sprite_at("a", {0, 0});
  bool wanted = true;
  engine.renderer().setRenderFilter([&] { return wanted; });
  step();
  ASSERT_EQ(drawnSources().size(), 1u);
  wanted = false;
  sprite_at("b", {1, 0});
  step();
  EXPECT_EQ(drawnSources().size(), 1u);
  wanted = true;
  step();
  EXPECT_EQ(drawnSources().size(), 2u);
}

TEST(ImagePainter, blendsAntiAliasedShapesInStraightAlpha) {
  Image img(20, 20);
  img.fillCircle({10.5f, 10.5f}, 6, Fill(Color{1, 0, 0, 1}));
  EXPECT_EQ(img.pixel(10, 10), (Color{1, 0, 0, 1}));
  EXPECT_EQ(img.pixel(0, 0).a, 0);
  // The centre is at 10.5 and the radius 6, so the edge lies at x 16.5, halfway across the pixel
  // from 16 to 17. About half of it is covered, and the alpha is expected near 0.5.
  float edge = img.pixel(16, 10).a;  // the circle's edge runs through this pixel's middle
  EXPECT_GT(edge, 0.3f);
  EXPECT_LT(edge, 0.7f);
  // Covers the whole image with half see-through blue. Over opaque red, each colour ends at 0.5
  // and alpha at 0.5 + 1 × 0.5 = 1; over an empty pixel, alpha is 0.5 but blue stays 1, where
  // premultiplied colour would read 0.5.
  img.fillRoundedRect({0, 0}, {20, 20}, 0, Fill(Color{0, 0, 1, 0.5f}));
  Color mixed = img.pixel(10, 10);
  EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
  EXPECT_NEAR(mixed.a, 1, 0.01f);
  EXPECT_NEAR(img.pixel(0, 0).a, 0.5f, 0.01f);
  EXPECT_NEAR(img.pixel(0, 0).b, 1, 0.01f) << "colour over transparency keeps its own colour";
}

TEST(OffscreenRender, writesTheLetterboxedFrameAsPng) {
  std::string error;
  std::unique_ptr<RenderBackend> backend = makeOffscreenBackend(640, 960, &error);
  if (!backend) GTEST_SKIP() << error;
  EngineConfig config;
  config.renderBackend = std::move(backend);
  Engine engine = makeEngine(std::move(config));
  GameObject* camObject = engine.createObject("camera");
  auto* cam = camObject->addComponent<Camera>();
  cam->orthographicSize = 10;
  cam->background = {0, 0, 1, 1};
  Image disc(64, 64);
  disc.fillCircle({32, 32}, 31, Fill(Color{1, 0, 0, 1}));
  GameObject* ball = engine.createObject("ball");
  auto* r = ball->addComponent<SpriteRenderer>();
  r->sprite = engine.renderer().makeSprite(disc, {4, 4});
  auto* label = engine.createObject("label")->addComponent<UiText>();
  label->text = "Bubble Hatch";
  label->anchor = {0.5f, 0.9f};
  auto* line = engine.createObject("aim")->addComponent<LineRenderer>();
  line->points = {{-4, -8, 0}, {4, -6, 0}};

  testscratch::ScratchFolder scratch;
  std::string path = (scratch / "offscreen-frame.png").string();
  ASSERT_TRUE(renderOffscreenFrames(engine, 3, path, &error)) << error;
  ASSERT_GT(std::filesystem::file_size(path), 0u);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  auto at = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgba->w, 640);
  EXPECT_EQ(at(320, 480), (std::vector<int>{255, 0, 0})) << "the ball in the middle";
  EXPECT_EQ(at(320, 20), (std::vector<int>{0, 0, 255})) << "the camera's background";
  EXPECT_EQ(at(10, 480), (std::vector<int>{0, 0, 0})) << "a black bar beside the 9:16 view";
  SDL_FreeSurface(rgba);
}

// A picture of one colour is drawn as a filled box, and a turned picture as two textured
// triangles: each tinted, see-through and turned as the sprite says.
TEST(OffscreenRender, picturesAreTintedAndTurnedWhateverWayTheyAreDrawn) {
  std::string error;
  std::unique_ptr<RenderBackend> backend = makeOffscreenBackend(540, 960, &error);
  if (!backend) GTEST_SKIP() << error;
  EngineConfig config;
  config.renderBackend = std::move(backend);
  Engine engine = makeEngine(std::move(config));
  auto* cam = engine.createObject("camera")->addComponent<Camera>();
  cam->orthographicSize = 10;
  cam->background = {0, 0, 1, 1};
  Image white(8, 8), picture(8, 8);
  white.clear({1, 1, 1, 1});
  picture.clear({1, 1, 1, 1});
  picture.fillCircle({0, 0}, 1, Fill(Color{0, 0, 0, 1}));
  auto box = [&](const Image& image, Vec2 at, Vec2 size, float degrees, Color color) {
    GameObject* o = engine.createObject("box");
    o->transform.localPosition = {at.x, at.y, 0};
    o->transform.localRotation = degrees;
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = engine.renderer().makeSprite(image, size);
    r->color = color;
  };
  box(white, {0, 4}, {4, 4}, 0, {1, 0, 0, 0.5f});
  box(white, {-2.5f, -5}, {8, 0.5f}, 45, {0, 1, 0, 1});
  box(picture, {2.5f, -5}, {8, 0.5f}, 45, {0, 1, 0, 1});

  testscratch::ScratchFolder scratch;
  std::string path = (scratch / "one-colour.png").string();
  ASSERT_TRUE(renderOffscreenFrames(engine, 1, path, &error)) << error;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  // 48 pixels a world unit, the view's centre at (270, 480).
  auto at = [&](float x, float y) {
    int px = 270 + static_cast<int>(x * 48), py = 480 - static_cast<int>(y * 48);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  struct Case {
    Vec2 world;
    std::vector<int> rgb;
    const char* what;
  } cases[] = {
      {{0, 4}, {128, 0, 127}, "half see-through red over the blue"},
      {{-1.5f, -4}, {0, 255, 0}, "the bar turned 45 degrees rises to the right"},
      {{-1.5f, -6}, {0, 0, 255}, "and does not fall to it"},
      {{3.5f, -4}, {0, 255, 0}, "the turned picture rises the same way, tinted"},
      {{3.5f, -6}, {0, 0, 255}, "and does not fall"},
  };
  for (const Case& c : cases) {
    std::vector<int> got = at(c.world.x, c.world.y);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.rgb[i], 2) << c.what;
  }
  SDL_FreeSurface(rgba);
}

TEST(OffscreenRender, missingFontIsOneRenderLineAndTextIsSkipped) {
  std::string error;
  auto backend = SdlRenderBackend::openSurface(64, 64, {"/nonexistent/Sans.ttf", "/nonexistent/Bold.ttf"}, &error);
  if (!backend) GTEST_SKIP() << error;
  std::vector<std::string> lines;
  backend->setLog([&](const std::string& line) { lines.push_back(line); });
  DrawList list;
  list.screenSize = {64, 64};
  // A regular and a bold text over two frames make four failed attempts at a font, across two
  // different files. Still a single line may be logged, or a running game would repeat it on every
  // frame.
  for (bool bold : {false, true}) {
    DrawItem& item = list.add(DrawItem::Kind::Text);
    item.screenSpace = true;
    item.position = {32, 32};
    item.extent = 20;
    item.bold = bold;
    list.setText(item, "25");
  }
  backend->draw(list);
  backend->draw(list);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("render: ", 0), 0u);
  EXPECT_NE(lines[0].find("fonts-dejavu-core"), std::string::npos);
}

namespace {
Image redDot() {
  Image picture(8, 8);
  picture.fillCircle({4, 4}, 3, Fill(Color{1, 0, 0, 1}));
  return picture;
}

// A picture over size window pixels about at, untinted.
DrawItem& addPicture(DrawList& list, int texture, Vec2 at, Vec2 size) {
  DrawItem& item = list.add(DrawItem::Kind::Sprite);
  item.screenSpace = true;
  item.texture = texture;
  item.color = {1, 1, 1, 1};
  item.position = at;
  item.size = size;
  return item;
}

// One small picture on a 200 × 200 surface, drawn alone in a frame as asked.
struct OnePicture {
  std::string error;
  std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::openSurface(200, 200, {}, &error);
  int texture = -1;
  explicit OnePicture(const Image& picture = redDot()) {
    if (backend) texture = backend->createTexture(picture);
  }
  void draw(Vec2 at, Vec2 size, float degrees = 0, bool flipX = false) {
    DrawList list;
    list.screenSize = {200, 200};
    DrawItem& item = addPicture(list, texture, at, size);
    item.rotation = degrees;
    item.flipX = flipX;
    backend->draw(list);
  }
  // The frame shown last, RGBA row by row.
  std::vector<int> pixels() {
    testscratch::ScratchFolder scratch;
    std::string path = (scratch / "one-picture.png").string();
    EXPECT_TRUE(backend->saveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    std::vector<int> px;
    if (rgba)
      for (int i = 0; i < rgba->w * rgba->h * 4; ++i) px.push_back(static_cast<const uint8_t*>(rgba->pixels)[i]);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return px;
  }
};
}  // namespace

// What moves is stretched once for the size it keeps, so it is copied plainly after; a
// size that changes every frame is drawn stretching and leaves no copies behind.
TEST(OffscreenRender, movingPicturesAreStretchedOnceOnlyAtASizeTheyKeep) {
  OnePicture one;
  if (!one.backend) GTEST_SKIP() << one.error;
  // Draws four frames at x 40, 50, 60 and 70, so the picture moves in both runs and only the size
  // rule differs. It returns the backend's count of stretched copies after the last frame.
  auto frames = [&](auto sizeAt) {
    for (int frame = 0; frame < 4; ++frame)
      one.draw({40.0f + 10.0f * static_cast<float>(frame), 100}, sizeAt(frame));
    return one.backend->stretchedCopies();
  };
  // The changing size, 20, 23, 26 and 29 wide, has to come first: both runs share one backend, and
  // a copy left by the steady size would spoil the expected 0.
  EXPECT_EQ(frames([](int frame) { return Vec2{20.0f + 3.0f * static_cast<float>(frame), 20}; }), 0u);
  EXPECT_EQ(frames([](int) { return Vec2{30, 30}; }), 1u);
}

// A stretched copy not drawn when the whole layer is drawn anew (another scene) goes
// then, not seconds later; one drawn again stays.
TEST(OffscreenRender, stretchedCopiesTheWholeLayerNoLongerDrawsAreFreed) {
  OnePicture one;
  if (!one.backend) GTEST_SKIP() << one.error;
  auto settleAt = [&](Vec2 size) {
    // Nudged a hair each frame, so each is drawn.
    for (int frame = 0; frame < 12; ++frame) one.draw({100, 100 + 0.001f * static_cast<float>(frame % 2)}, size);
  };
  settleAt({30, 30});
  ASSERT_EQ(one.backend->stretchedCopies(), 1u);
  one.backend->invalidate();
  one.draw({100, 100}, {30, 30});
  EXPECT_EQ(one.backend->stretchedCopies(), 1u) << "drawn again";
  one.backend->invalidate();
  one.draw({100, 100}, {36, 36});
  EXPECT_EQ(one.backend->stretchedCopies(), 0u) << "no longer drawn";
}

// A picture turned at one whole degree is turned once, wherever and however often it is
// drawn; a turn too small to see shares the copy, another degree gets its own. A turn is
// copied only once it holds from one frame to the next, so what tumbles makes no copies.
TEST(OffscreenRender, aPictureTurnedAtOneAngleIsServedFromOneTurnedCopy) {
  OnePicture one;
  if (!one.backend) GTEST_SKIP() << one.error;
  auto frame = [&](float x, float degrees) {
    one.draw({x, 100}, {30, 20}, degrees);
    return one.backend->turnedCopies();
  };
  EXPECT_EQ(frame(60, 5), 0u) << "asked once";
  EXPECT_EQ(frame(120, 5), 1u) << "moved, same turn";
  EXPECT_EQ(frame(80, 5.2f), 1u) << "a fifth of a degree more";
  EXPECT_EQ(frame(80, -355), 1u) << "the same turn the other way round";
  EXPECT_EQ(frame(80, 12), 1u);
  EXPECT_EQ(frame(90, 12), 2u);
  for (int degrees = 20; degrees < 80; degrees += 3) EXPECT_EQ(frame(80, static_cast<float>(degrees)), 2u) << "tumbling";
  EXPECT_EQ(frame(90, 20), 2u) << "back at a turn it passed";
  EXPECT_EQ(one.backend->stretchedCopies(), 0u);
}

// A turn drawn without a copy lands on the pixels its copy uses, so a picture that stops
// turning does not jump when its copy takes over.
TEST(OffscreenRender, aTurnDrawnStraightMatchesItsTurnedCopy) {
  OnePicture one;
  if (!one.backend) GTEST_SKIP() << one.error;
  // A hundredth of a pixel apart, so each frame is drawn, on the same whole pixels.
  auto shot = [&](float degrees, float nudge) {
    one.draw({100.3f + nudge, 99.6f}, {30.4f, 20}, degrees);
    return one.pixels();
  };
  for (float degrees : {33.2f, 90.0f, 250.7f}) {
    size_t copies = one.backend->turnedCopies();
    one.draw({20, 20}, {10, 10});
    std::vector<int> straight = shot(degrees, 0);
    ASSERT_EQ(one.backend->turnedCopies(), copies) << "turned without a copy";
    std::vector<int> copied = shot(degrees, 0.01f);
    ASSERT_EQ(one.backend->turnedCopies(), copies + 1) << "from its copy";
    ASSERT_EQ(straight.size(), copied.size());
    int worst = 0, lit = 0;
    for (size_t i = 0; i < straight.size(); ++i) {
      worst = std::max(worst, std::abs(straight[i] - copied[i]));
      lit += i % 4 == 0 && copied[i] > 128;
    }
    EXPECT_GT(lit, 100) << degrees;
    EXPECT_LE(worst, 8) << "at " << degrees << " degrees";
  }
}

// A picture zoomed far past the output shows the part of it that falls there, each half
// where it lies.
TEST(OffscreenRender, aPictureZoomedFarPastTheOutputShowsWhatFallsThere) {
  Image halves(40, 40);
  halves.fillRoundedRect({0, 0}, {20, 40}, 0, Fill(Color{1, 0, 0, 1}));
  halves.fillRoundedRect({20, 0}, {40, 40}, 0, Fill(Color{0, 0, 1, 1}));
  OnePicture one(halves);
  if (!one.backend) GTEST_SKIP() << one.error;
  for (int zoom : {20, 60}) {
    // The line between the halves at x 150, blurred half a texel each way.
    one.draw({150, 100}, {40.0f * static_cast<float>(zoom), 40.0f * static_cast<float>(zoom)});
    std::vector<int> px = one.pixels();
    ASSERT_EQ(px.size(), 200u * 200u * 4u);
    auto at = [&](int x, int channel) { return px[(100u * 200u + static_cast<size_t>(x)) * 4 + channel]; };
    int blur = zoom / 2 + 4;
    for (int x : {0, 150 - blur}) EXPECT_TRUE(at(x, 0) > 200 && at(x, 2) < 50) << "red at " << x << ", " << zoom << " times";
    for (int x : {150 + blur, 199}) EXPECT_TRUE(at(x, 2) > 200 && at(x, 0) < 50) << "blue at " << x << ", " << zoom << " times";
    EXPECT_TRUE(at(150, 0) > 60 && at(150, 2) > 60) << "both at the line, " << zoom << " times";
  }
}

// A picture magnified a whole number of times past the output (a map's strip) keeps no
// stretched copy; where something over it leaves, the box drawn again matches the
// picture drawn whole, with no seam at the box's edges.
TEST(OffscreenRender, aPictureZoomedWholeTimesPastTheOutputIsScaledOnlyWhereItIsDrawnAgain) {
  Image cells(50, 75);
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 15; ++j)
      cells.fillRoundedRect({5.0f * static_cast<float>(i), 5.0f * static_cast<float>(j)},
                            {5.0f * static_cast<float>(i + 1), 5.0f * static_cast<float>(j + 1)}, 0,
                            Fill(Color{static_cast<float>(i * 37 % 10) / 10, static_cast<float>(j * 53 % 10) / 10,
                                       static_cast<float>((i + j) % 5) / 5, 1}));
  OnePicture one(cells);
  if (!one.backend) GTEST_SKIP() << one.error;
  int dot = one.backend->createTexture(redDot());
  // A speck that moves in the corner has every frame drawn.
  auto draw = [&](bool withDot, int frame) {
    DrawList list;
    list.screenSize = {200, 200};
    addPicture(list, one.texture, {100, 130}, {200, 300});
    if (withDot) addPicture(list, dot, {93, 101}, {8, 8});
    addPicture(list, dot, {6.0f + static_cast<float>(frame % 2), 194}, {8, 8});
    one.backend->draw(list);
  };
  for (int frame = 0; frame < 2 * static_cast<int>(LayerCache::kSettleFrames); ++frame) draw(true, frame);
  draw(false, 0);
  ASSERT_TRUE(one.backend->layers().rebuild());
  float redrawn = 0;
  for (const Rect& box : one.backend->layers().rebuilt()) redrawn += box.size().x * box.size().y;
  ASSERT_LT(redrawn, 200.0f * 200.0f / 2) << "redrawn in part";
  std::vector<int> redrawnInPart = one.pixels();
  EXPECT_EQ(one.backend->stretchedCopies(), 0u);
  one.backend->invalidate();
  draw(false, 0);
  std::vector<int> drawnWhole = one.pixels();
  ASSERT_EQ(drawnWhole.size(), 200u * 200u * 4u);
  EXPECT_TRUE(redrawnInPart == drawnWhole);
  // Magnified by a fraction, its parts would land a hair off the whole: it keeps a copy.
  for (int frame = 0; frame < 12; ++frame) one.draw({100, 130.0f + 0.001f * static_cast<float>(frame % 2)}, {210, 300});
  EXPECT_EQ(one.backend->stretchedCopies(), 1u);
}

// Only the part a picture's see-through margins leave is uploaded: it is still drawn where
// it lies in the sprite's box, mirrored and turned with it.
TEST(OffscreenRender, aPictureWithSeeThroughMarginsKeepsItsPlace) {
  Image corner(20, 20);
  corner.fillRoundedRect({2, 2}, {8, 8}, 0, Fill(Color{1, 0, 0, 1}));
  OnePicture one(corner);
  if (!one.backend) GTEST_SKIP() << one.error;
  struct Case {
    bool flipX;
    float degrees;
    Vec2 red, clear;
    const char* what;
  } cases[] = {
      {false, 0, {65, 65}, {135, 135}, "the top-left corner"},
      {true, 0, {135, 65}, {65, 65}, "mirrored: the top-right corner"},
      {false, 180, {135, 135}, {65, 65}, "turned half round: the bottom-right corner"},
  };
  for (const Case& c : cases) {
    one.draw({100, 100}, {200, 200}, c.degrees, c.flipX);
    std::vector<int> px = one.pixels();
    ASSERT_EQ(px.size(), 200u * 200u * 4u);
    auto red = [&](Vec2 at) {
      size_t i = (static_cast<size_t>(at.y) * 200 + static_cast<size_t>(at.x)) * 4;
      return px[i] > 200 && px[i + 1] < 50;
    };
    EXPECT_TRUE(red(c.red)) << c.what;
    EXPECT_FALSE(red(c.clear)) << c.what;
  }
}

TEST(WindowRender, aWindowWithNoDisplayToShowItIsRefusedNamingTheDisplay) {
  // Override priority makes the hint win over an SDL_VIDEODRIVER set in the environment. It is
  // reset as soon as the call returns, so that later tests in the same process get their usual
  // driver.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  std::string error;
  std::unique_ptr<RenderBackend> window = makeWindowBackend({}, &error);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_EQ(window, nullptr) << "a window nobody can see would run for ever";
  EXPECT_EQ(error.rfind("render: ", 0), 0u) << error;
  EXPECT_NE(error.find("display"), std::string::npos) << error;
}

TEST(UiTextWrap, aLevelThatCannotLoadShowsItsWholeErrorInsideTheScreen) {
  // The test measures text with SDL_ttf itself, so the library is initialised here and not left to
  // a backend. TTF_Quit at the end pairs with this call.
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  FontFiles fonts;
  // Level 6 is malformed (its message is wider than the screen), level 7 has no file.
  for (int level : {6, 7}) {
    bh::sim::Simulator sim({.assets = testsim::testAssets()});
    auto r = testsim::run(sim, "level " + std::to_string(level) + "\nframes 2\n");
    ASSERT_TRUE(r.ok) << r.errors;
    GameObject* problem = sim.engine().find("TxtLevelProblem");
    ASSERT_NE(problem, nullptr);
    const UiText* text = problem->getComponent<UiText>();
    const DrawList& list = sim.engine().renderer().lastDrawList();
    std::string shown;
    int lines = 0;
    // A wrapped text gives one draw item for each line, and they all carry the same source id.
    // They are gathered in draw order and joined again for the last check.
    for (const DrawItem& item : list.items) {
      if (item.source != text->id()) continue;
      std::string line(list.text(item));
      EXPECT_EQ(line.find('\n'), std::string::npos) << "a line feed draws as a box";
      // The line is measured with the font file and the rounded size its item asks for, bold or
      // regular, so the width is the one that would be drawn.
      TTF_Font* font = TTF_OpenFont((item.bold ? fonts.bold : fonts.regular).c_str(),
                                    static_cast<int>(std::lround(item.extent)));
      ASSERT_NE(font, nullptr) << TTF_GetError();
      int w = 0, h = 0;
      TTF_SizeUTF8(font, line.c_str(), &w, &h);
      TTF_CloseFont(font);
      // The item's position is the middle of the line, so half its width reaches out to each side,
      // and both ends must stay on the screen.
      EXPECT_GE(item.position.x - w * 0.5f, 0) << line;
      EXPECT_LE(item.position.x + w * 0.5f, list.screenSize.x) << line;
      shown += line;
      ++lines;
    }
    EXPECT_GT(lines, 1) << "level " << level;
    std::string written = text->text;
    // Wrapping may drop the space or line feed at which it breaks, so both sides are compared
    // without them. "no such file", split after "such", joins to "no suchfile", and each side then
    // reads "nosuchfile". The shown text needs no line feeds removed, as each line was checked for
    // them above.
    std::erase_if(written, [](char c) { return c == ' ' || c == '\n'; });
    std::erase_if(shown, [](char c) { return c == ' '; });
    EXPECT_EQ(shown, written) << "every character is shown";
  }
  TTF_Quit();
}

// The texture cache tells pictures apart by this hash, kept between draws: every way of
// drawing must forget it, and a copy must answer as its original.
TEST(ImageHash, followsEveryWriteAndTravelsWithCopies) {
  Image img(16, 16);
  uint64_t blank = img.contentHash();
  std::vector<uint64_t> seen{blank};
  auto changes = [&](const char* what) {
    SCOPED_TRACE(what);
    uint64_t now = img.contentHash();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), now), 0);
    seen.push_back(now);
  };
  img.fillCircle({8, 8}, 4, Color{1, 0, 0, 1});
  changes("fillCircle");
  img.clipToCircle({8, 8}, 3);
  changes("clipToCircle");
  img.clear(Color{0, 0, 1, 1});
  changes("clear");
  Image copy = img;
  EXPECT_EQ(copy.contentHash(), img.contentHash());
  copy.line({0, 0}, {15, 15}, 2, Color{1, 1, 1, 1});
  EXPECT_NE(copy.contentHash(), img.contentHash());
  EXPECT_EQ(Image(16, 16).contentHash(), blank);
}
