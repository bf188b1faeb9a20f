/*
 * Builds the level's clips from lists of timed keys and pairs them with sprites made from
 * drawings. Each public function fills one struct for the renderer it is given, going through
 * keyed for its clips and sprite for its textures. A key picks its picture by index into the
 * frames passed to the same clip, so the order of a frames list and the indices in its keys must
 * change together. The compliment words take a longer path: each is lettered, centred on a canvas
 * measured from all three, and only then made into a sprite.
 */
#include "art/anim/LevelAnimations.h"

#include <algorithm>
#include <string>
#include <utility>

#include "art/anim/AnimArt.h"
#include "art/anim/KeyedClip.h"
#include "art/anim/Lettering.h"
#include "art/paint/ArtCache.h"
#include "platform/render/Renderer.h"

namespace bh::content {

namespace {

// One key of a hand-timed clip; channels left out stay at rest.
using Key = ClipKey;

Vec2 uniform(float s) { return {s, s}; }

// Frames and events default to empty, for clips that only move whatever sprite the object already
// shows. Both are taken by value, so a caller can move a list in or pass a copy and use it again.
AnimationRef keyed(std::string name, float duration, std::initializer_list<Key> keys,
                   std::vector<Sprite> frames = {}, std::vector<AnimationEvent> events = {}) {
  return keyedClip(std::move(name), duration, keys, std::move(frames), std::move(events));
}

Sprite sprite(Renderer& r, const Image& img, Vec2 worldSize = {1, 1}) { return r.makeSprite(img, worldSize); }

// Every word on one canvas, centred, so one UiImage size fits them all.
constexpr float kWordCapPx = 72;
// Turns canvas pixels into the reference pixels of ComplimentAnims::size: a canvas 400 pixels wide
// would be shown 288 wide.
constexpr float kWordReferenceScale = 0.72f;
// The index is the word's number throughout: the colours, the cache keys and the public draw
// functions use the same one, so callers must pass 0, 1 or 2.
constexpr const char* kWords[3] = {"Great!", "Nice!", "Perfect!"};

LetterColours wordColours(int i) {
  switch (i) {
    case 0: return {hexColor(0xfff6b0), hexColor(0xffb300), hexColor(0xff6d00), hexColor(0x6d2a00)};
    case 1: return {hexColor(0xe2ffbe), hexColor(0x5ed35a), hexColor(0x13a06a), hexColor(0x0b4a2e)};
    default: return {hexColor(0xffe3fa), hexColor(0xff5cc6), hexColor(0x9b3cff), hexColor(0x3f0b63)};
  }
}

Image lettering(int i) {
  return cachedArt("anim.word" + std::to_string(i), [i] { return drawLettering(kWords[i], wordColours(i), kWordCapPx); });
}

// Measures all three words first, so the canvas comes out the same size whichever word is asked
// for. With words 300, 250 and 400 wide, each canvas would be 400 wide and the second word would
// start at (400 - 250) / 2 = 75.
Image wordCanvas(int i) {
  return cachedArt("anim.canvas" + std::to_string(i), [i] {
    int w = 0, h = 0;
    for (int k = 0; k < 3; ++k) {
      w = std::max(w, lettering(k).width());
      h = std::max(h, lettering(k).height());
    }
    Image word = lettering(i), canvas(w, h);
    // The halves are whole numbers, so an odd leftover pixel ends up on the right or at the
    // bottom.
    canvas.draw(word, (w - word.width()) / 2, (h - word.height()) / 2);
    return canvas;
  });
}

// The word pops in past its size, settles, then breathes while it is shown.
AnimationRef wordPop(std::string name, Sprite word, float spin) {
  // spin is the starting tilt in degrees and shrinks with alternating sign: 18 gives -18, 5.4,
  // -2.16 and then 0. Alpha rises from 0 to 1 over the first 0.18 s, while the scale shoots from
  // 0.2 to 1.25. The later sway of 2 degrees does not depend on spin.
  return keyed(std::move(name), 1.45f,
               {{0, {}, uniform(0.2f), -spin, 0, 0},
                {0.18f, {}, uniform(1.25f), spin * 0.3f, 1, 0, Ease::Out},
                {0.3f, {}, {0.9f, 1.06f}, -spin * 0.12f, 1, 0},
                {0.42f, {}, {1.05f, 0.97f}, 0, 1, 0},
                {0.55f, {}, uniform(1), 0, 1, 0},
                {0.8f, {0, 0.02f}, uniform(1.05f), 2, 1, 0},
                {1.05f, {}, uniform(1), -2, 1, 0},
                {1.25f, {0, 0.02f}, uniform(1.04f), 0, 1, 0},
                {1.45f, {}, uniform(1), 0, 1, 0}},
               {word});
}

DragonBallAnims dragonBall(Renderer& r, bool dad) {
  std::vector<Sprite> frames;
  for (int f = 0; f < 3; ++f) frames.push_back(sprite(r, drawBreakOut(dad, f)));
  // The dad is heavy: a slower, smaller wobble.
  float k = dad ? 0.5f : 1, d = dad ? 2.4f : 1.6f;
  DragonBallAnims a;
  // The first and last keys are both at rest, so the clip can loop without a jump.
  a.idle = keyed("dragonIdle", d,
                 {{0},
                  {0.25f * d, {0, 0.01f * k}, {1 + 0.045f * k, 1 - 0.04f * k}, 3 * k},
                  {0.5f * d, {}, {1 - 0.03f * k, 1 + 0.035f * k}, 0},
                  {0.75f * d, {0, 0.01f * k}, {1 + 0.045f * k, 1 - 0.04f * k}, -3 * k},
                  {d}});
  // Shakes and swells on frame 0, takes frame 1 at 0.25 s together with the burst event, and frame
  // 2 at 0.38 s on the way up. The key and the event state the 0.25 separately, so move both.
  a.breakBall = keyed("breakBall", 0.8f,
                      {{0, {}, uniform(1), 0, 1, 0},
                       {0.05f, {}, uniform(1.04f), 9, 1, 0, Ease::Linear},
                       {0.1f, {}, uniform(1.06f), -9, 1, 0, Ease::Linear},
                       {0.15f, {}, uniform(1.08f), 7, 1, 0, Ease::Linear},
                       {0.2f, {}, uniform(1.1f), -6, 1, 0, Ease::Linear},
                       {0.25f, {}, uniform(1.12f), 0, 1, 1, Ease::Linear},
                       {0.38f, {0, 0.1f}, uniform(1.3f), 0, 1, 2, Ease::Out},
                       {0.52f, {0, 0.28f}, {0.95f, 1.08f}, -5, 1, 2, Ease::Out},
                       {0.66f, {0, 0.22f}, {1.08f, 0.95f}, 4, 1, 2},
                       {0.8f, {0, 0.26f}, uniform(1.12f), 0, 1, 2}},
                      std::move(frames), {{0, "crack"}, {0.25f, "burst"}});
  return a;
}

// The swing event and the key for the down picture share the half-way time, 0.18 s for a period of
// 0.36 s. The last key returns to the first one's pose but keeps frame 1, so the up picture comes
// back when the loop restarts.
AnimationRef flap(std::string name, float period, Sprite up, Sprite down) {
  float half = period / 2;
  return keyed(std::move(name), period,
               {{0, {0, 0.04f}, uniform(1), 0, 1, 0},
                {half, {0, -0.04f}, {1.04f, 0.96f}, 0, 1, 1, Ease::Out},
                {period, {0, 0.04f}, uniform(1), 0, 1, 1}},
               {std::move(up), std::move(down)}, {{half, "swing"}});
}

AnimationRef trailClip(std::string name, float period, Sprite piece, std::initializer_list<Key> keys) {
  return keyed(std::move(name), period, keys, {std::move(piece)});
}

}  // namespace

StarAnims starAnimations(Renderer& r) {
  Sprite unlit = sprite(r, drawStar(StarLook::Unlit, 128));
  Sprite lit = sprite(r, drawStar(StarLook::Lit, 128));
  Sprite burst = sprite(r, drawStar(StarLook::Burst, 128));
  // Index 0 is unlit, 1 lit and 2 burst in all three clips. The list is copied into each, so it
  // must not be moved away before the last one.
  std::vector<Sprite> frames{unlit, lit, burst};
  StarAnims a;
  a.sprite = unlit;
  a.offSp = keyed("starOff", 0.25f, {{0, {}, uniform(0.9f), 0, 1, 0}, {0.25f, {}, uniform(1), 0, 1, 0, Ease::Out}}, frames);
  a.onSp = keyed("starOn", 0.6f,
                 {{0, {}, uniform(1), 0, 1, 1}, {0.3f, {}, uniform(1.08f), 8, 1, 1}, {0.6f, {}, uniform(1), 0, 1, 1}},
                 frames);
  // The picture changes from unlit to burst between 0.1 and 0.12 s, while the star is near its
  // smallest, which hides the swap. The clip ends in the same pose and frame that onSp starts
  // with.
  a.runningSp = keyed("starRunning", 0.9f,
                      {{0, {}, uniform(1), 0, 1, 0},
                       {0.1f, {}, uniform(0.72f), 0, 1, 0, Ease::In},
                       {0.12f, {}, uniform(0.75f), 0, 1, 2, Ease::Linear},
                       {0.3f, {}, uniform(1.45f), -12, 1, 2, Ease::Out},
                       {0.45f, {}, uniform(1.2f), 6, 1, 2},
                       {0.6f, {}, uniform(0.92f), 0, 1, 1},
                       {0.75f, {}, uniform(1.06f), 0, 1, 1},
                       {0.9f, {}, uniform(1), 0, 1, 1}},
                      frames);
  return a;
}

Image drawComplimentWord(int word) { return lettering(word); }
Image drawComplimentCanvas(int word) { return wordCanvas(word); }

ComplimentAnims complimentAnimations(Renderer& r) {
  ComplimentAnims a;
  Image great = wordCanvas(0);
  // Any of the three canvases would do here, as they share one size.
  a.size = Vec2{static_cast<float>(great.width()), static_cast<float>(great.height())} * kWordReferenceScale;
  a.great = wordPop("great", sprite(r, great), 10);
  a.nice = wordPop("nice", sprite(r, wordCanvas(1)), 8);
  a.perfect = wordPop("perfect", sprite(r, wordCanvas(2)), 18);
  return a;
}

TargetAnims targetAnimations(Renderer& r) {
  TargetAnims a;
  a.babyIcon = sprite(r, drawDragonIcon(false, 128));
  a.dadIcon = sprite(r, drawDragonIcon(true, 128));
  a.normal = keyed("targetNormal", 2,
                   {{0}, {0.5f, {}, uniform(1), 2}, {1, {0, 0.02f}, uniform(1.05f), 0}, {1.5f, {}, uniform(1), -2}, {2}});
  // The -1 only fills the frame slot so that an ease can follow it; this clip has no frames to
  // choose from.
  a.getItem = keyed("targetGetItem", 1.2f,
                    {{0},
                     {0.08f, {0, -0.06f}, {1.3f, 0.78f}, 0, 1, -1, Ease::Out},
                     {0.22f, {0, 0.28f}, {0.85f, 1.25f}, 0, 1, -1, Ease::Out},
                     {0.36f, {0, -0.04f}, {1.18f, 0.88f}, 0, 1, -1, Ease::In},
                     {0.5f, {0, 0.08f}, {0.95f, 1.06f}, 0},
                     {0.65f, {}, uniform(1.06f), 9},
                     {0.8f, {}, uniform(1.04f), -8},
                     {0.95f, {}, uniform(1.02f), 4},
                     {1.2f}});
  return a;
}

DragonBallAnims babyDragonAnimations(Renderer& r) { return dragonBall(r, false); }
DragonBallAnims dadDragonAnimations(Renderer& r) { return dragonBall(r, true); }

FlyingCopyAnims flyingCopyAnimations(Renderer& r) {
  FlyingCopyAnims a;
  Sprite babyDown = sprite(r, drawFlyingDragon(false, 1, 160));
  Sprite dadDown = sprite(r, drawFlyingDragon(true, 1, 160));
  a.baby = sprite(r, drawFlyingDragon(false, 0, 160));
  a.dad = sprite(r, drawFlyingDragon(true, 0, 160));
  a.fly = flap("fly", 0.36f, a.baby, babyDown);
  a.flyDad = flap("flyDad", 0.46f, a.dad, dadDown);
  return a;
}

TrailAnims trailAnimations(Renderer& r) {
  TrailAnims a;
  // Must be set before piece is first called, because the lambda reads it to size the sprites.
  a.sprite.size = {0.6f, 0.6f};
  auto piece = [&](int i) { return sprite(r, drawTrailPiece(i, 64), a.sprite.size); };
  // Each clip ends at the offset, scale and alpha it began with. The spark and the star end turned
  // by 90 and -144 degrees, so their loops join smoothly only if the picture looks the same after
  // that turn.
  a.aniRefList = {
      trailClip("trailSpark", 0.3f, piece(0),
                {{0, {}, uniform(0.6f), 0, 1, 0}, {0.15f, {}, uniform(1.1f), 45, 1, 0}, {0.3f, {}, uniform(0.6f), 90, 1, 0}}),
      trailClip("trailFlame", 0.24f, piece(1),
                {{0, {}, {0.9f, 0.8f}, 0, 1, 0}, {0.12f, {0, 0.2f}, {0.8f, 1.25f}, 0, 0.7f, 0}, {0.24f, {}, {0.9f, 0.8f}, 0, 1, 0}}),
      trailClip("trailGlow", 0.4f, piece(2),
                {{0, {}, uniform(0.7f), 0, 0.9f, 0}, {0.2f, {}, uniform(1.2f), 0, 0.5f, 0}, {0.4f, {}, uniform(0.7f), 0, 0.9f, 0}}),
      trailClip("trailStar", 0.5f, piece(3),
                {{0, {}, uniform(1), 0, 1, 0}, {0.25f, {}, uniform(0.5f), -72, 0.7f, 0}, {0.5f, {}, uniform(1), -144, 1, 0}}),
  };
  return a;
}

BallAnims ballAnimations(Renderer& r) {
  BallAnims a;
  a.land = keyed("ballLand", 0.25f,
                 {{0}, {0.06f, {0, -0.06f}, {1.15f, 0.85f}, 0, 1, -1, Ease::Out}, {0.14f, {0, 0.02f}, {0.95f, 1.05f}}, {0.25f}});
  a.burst = sprite(r, drawBurst(128), {1.6f, 1.6f});
  // Alpha reaches 0 at the last key, so the effect ends invisible, at three times its starting
  // scale.
  a.pop = keyed("ballPop", 0.35f,
                {{0, {}, uniform(0.5f), 0, 1}, {0.12f, {}, uniform(1.1f), 10, 0.9f, -1, Ease::Out},
                 {0.35f, {}, uniform(1.5f), 25, 0, -1, Ease::Out}});
  return a;
}

}  // namespace bh::content
