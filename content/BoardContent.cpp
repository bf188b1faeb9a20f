#include "content/BoardContent.h"

#include "art/anim/LevelAnimations.h"
#include "art/paint/ArtCache.h"
#include "board/AutoDestroy.h"
#include "board/BabyDragon.h"
#include "board/BallKind.h"
#include "board/BotBorder.h"
#include "board/LockLevelRounded.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "board/TailOb.h"
#include "content/Layout.h"
#include "content/ShooterContent.h"
#include "feel/BoardFeel.h"
#include "feel/FallingBallLooks.h"
#include "feel/ScorePopups.h"
#include "feel/ScreenShake.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace bh::content {

namespace {

// The lightning strike: a bolt across the whole playfield, world units.
constexpr Vec2 kBoltSize{12.4f, 1.6f};
constexpr int kBoltPixelsWide = 992, kBoltPixelsHigh = 128;
constexpr int kBoltShapes = 3;
constexpr float kBoltSeconds = 0.45f;

// Falling balls seem to land on the top of the banner strip at the bottom of the view.
constexpr float kBannerStripHeight = 1.6f;
constexpr float kFallingBallFloor =
    layout::kCameraPosition.y - layout::kCameraHalfHeight + kBannerStripHeight + layout::kBallSize * 0.5f;

// Small fixed generator: the bolt's shape is art, the same in every run.
struct Jitter {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
};

std::vector<Vec2> boltPath(Jitter& jitter, Vec2 from, Vec2 to, int segments, float sway) {
  std::vector<Vec2> points{from};
  for (int i = 1; i < segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    Vec2 p = from + (to - from) * t;
    points.push_back({p.x + jitter.next() * sway * 0.3f, p.y + jitter.next() * sway});
  }
  points.push_back(to);
  return points;
}

// Glow, body and white core, so the bolt reads on any background.
void strokeBolt(Image& img, const std::vector<Vec2>& path, float width) {
  img.polyline(path, width * 3.2f, Fill(hexColor(0x4fc3ff, 0.22f)));
  img.polyline(path, width * 1.7f, Fill(hexColor(0x8fe3ff, 0.7f)));
  img.polyline(path, width * 0.7f, Fill(hexColor(0xffffff)));
}

Image drawBolt(int shape) {
  return cachedArt("board.bolt" + std::to_string(shape), [shape] {
    float w = kBoltPixelsWide, h = kBoltPixelsHigh, mid = h * 0.5f;
    Image img(kBoltPixelsWide, kBoltPixelsHigh);
    img.fillEllipse({w * 0.5f, mid}, {w * 0.5f, h * 0.32f},
                    Fill::radial({w * 0.5f, mid}, w * 0.5f,
                                 {{0, hexColor(0x9be7ff, 0.28f)}, {1, hexColor(0x9be7ff, 0)}}));
    Jitter jitter{0x9e3779b9u * static_cast<uint32_t>(shape + 1)};
    std::vector<Vec2> trunk = boltPath(jitter, {0, mid}, {w, mid}, 26, h * 0.2f);
    strokeBolt(img, trunk, h * 0.05f);
    // Forks leave the trunk and die out towards the top or bottom edge.
    for (size_t i = 3; i + 3 < trunk.size(); i += 4) {
      Vec2 start = trunk[i];
      float up = jitter.next() < 0 ? -1.0f : 1.0f;
      Vec2 end{start.x + jitter.next() * w * 0.06f, mid + up * h * 0.44f};
      strokeBolt(img, boltPath(jitter, start, end, 5, h * 0.05f), h * 0.022f);
    }
    return img;
  });
}

// Flickers between the bolt's shapes, flares and fades out.
AnimationRef strikeAnimation(std::vector<Sprite> shapes) {
  AnimationDef def;
  def.name = "lightningStrike";
  def.duration = kBoltSeconds;
  def.frames = std::move(shapes);
  def.pose = [](float t) {
    Pose p;
    p.frame = static_cast<int>(t * 30) % kBoltShapes;
    float in = clamp01(t / 0.05f), out = clamp01((kBoltSeconds - t) / 0.2f);
    float flicker = (static_cast<int>(t * 40) % 2 == 0) ? 1.0f : 0.75f;
    p.alpha = in * out * flicker;
    p.scale = {1, 0.85f + 0.3f * in * out};
    return p;
  };
  return makeAnimation(std::move(def));
}

ObjectTemplate lightningTemplate(Engine& e) {
  std::vector<Sprite> shapes;
  for (int i = 0; i < kBoltShapes; ++i) shapes.push_back(e.renderer().makeSprite(drawBolt(i), kBoltSize));
  AnimationRef strike = strikeAnimation(shapes);
  return ObjectTemplate("Lightning", [shapes, strike](Engine& en) {
    GameObject* o = en.createObject("Lightning");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = shapes.front();
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>()->setAnimation(0, strike, false);
    o->addComponent<AutoDestroy>()->TimeToDestroy = kBoltSeconds;
    return o;
  });
}

// The round board's wheel sits on the container; the level file's mode switches it on.
void addRoundLock(MatrixCore& board) {
  if (!board.container) return;
  board.container->addComponent<LockLevelRounded>()->setEnabled(false);
}

ObjectTemplate explosionTemplate(Engine& e) {
  BallAnims anims = ballAnimations(e.renderer());
  return ObjectTemplate("Explode", [anims](Engine& en) {
    GameObject* o = en.createObject("Explode");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = anims.burst;
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.pop, false);
    o->addComponent<AutoDestroy>()->TimeToDestroy = anims.pop->duration();
    return o;
  });
}

ObjectTemplate trailTemplate(Engine& e) {
  TrailAnims anims = trailAnimations(e.renderer());
  return ObjectTemplate("TailOb", [anims](Engine& en) {
    GameObject* o = en.createObject("TailOb");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = anims.sprite;
    r->sortingLayer = "Effect";
    o->addComponent<SkeletonAnimation>();
    o->addComponent<TailOb>()->aniRefList = anims.aniRefList;
    return o;
  });
}

// The plain dragon ball with the parts that free it: its idle wiggle and break-out.
ObjectTemplate dragonBall(const ObjectTemplate& ball, int32_t type, DragonBallAnims anims) {
  return ObjectTemplate(ball.name(), [ball, type, anims](Engine& en) {
    GameObject* o = ball.build(en);
    o->addComponent<SkeletonAnimation>()->setAnimation(0, anims.idle, true);
    auto* dragon = o->addComponent<BabyDragon>();
    dragon->type = type;
    dragon->breakBall = anims.breakBall;
    return o;
  });
}

// The board's feel on one object; the shake goes on the main camera.
void addBoardFeel(Engine& e, MatrixCore& board) {
  GameObject* o = e.createObject("BoardFeel");
  auto* particles = o->addComponent<ParticleRenderer>();
  particles->sortingLayer = "Effect";
  auto* popups = o->addComponent<ScorePopups>();
  popups->sortingLayer = "Effect";
  popups->sortingOrder = 10;
  // Drawn where the falling balls themselves would be.
  auto* falling = o->addComponent<FallingBallLooks>();
  falling->sortingLayer = "Ball";
  falling->sortingOrder = 1;
  falling->floorY = kFallingBallFloor;
  auto* feel = o->addComponent<BoardFeel>();
  feel->particles = particles;
  feel->popups = popups;
  feel->falling = falling;
  if (GameObject* camera = e.findWithTag("MainCamera")) feel->shake = camera->addComponent<ScreenShake>();
  feel->looks = feelLooks(e.renderer());
  feel->listenTo(board.events);
}

}  // namespace

void addBoardTemplates(Engine& e, StaticSpriteGame& registry) {
  registry.explodePrefab = explosionTemplate(e);
  registry.tailOb = trailTemplate(e);
  registry.lightningPrefab = lightningTemplate(e);
  if (registry.ballPrefabs.size() > KIND_DAD_DRAGON) {
    ObjectTemplate& baby = registry.ballPrefabs[KIND_BABY_DRAGON];
    ObjectTemplate& dad = registry.ballPrefabs[KIND_DAD_DRAGON];
    baby = dragonBall(baby, KIND_BABY_DRAGON, babyDragonAnimations(e.renderer()));
    dad = dragonBall(dad, KIND_DAD_DRAGON, dadDragonAnimations(e.renderer()));
  }
}

void buildPlayContent(Engine& e, GameController& gc) {
  if (GameObject* bottom = e.find("BottomBorder")) bottom->addComponent<BotBorder>();
  if (auto* board = e.findObjectOfType<MatrixCore>()) {
    addRoundLock(*board);
    addBoardFeel(e, *board);
  }
  buildShooter(e, gc);
}

}  // namespace bh::content
