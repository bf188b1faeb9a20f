#pragma once
// The level's animations, drawn in code. Images are drawn once per process; each call
// makes the sprites for its renderer and fresh clips (both cheap).
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace bh {
class Renderer;
}

namespace bh::content {

/// A slider star marker. Put `sprite` on its UiImage; every clip sets the frame.
struct StarAnims {
  Sprite sprite;              // the unlit star
  AnimationRef onSp;          // "starOn": the lit star with a glint
  AnimationRef offSp;         // "starOff": the unlit star
  AnimationRef runningSp;     // "starRunning": the star lighting up with a burst
};
StarAnims starAnimations(Renderer& renderer);

/// The compliment word. Every clip shows its word (its only frame) with a pop and a
/// shimmer, 1.45 s, holding its last pose; the game scales the object itself. Leave the
/// UiImage's sprite empty: nothing shows until a word plays.
struct ComplimentAnims {
  Vec2 size;                  // reference pixels for the UiImage (all words share it)
  AnimationRef great;         // "Great!"
  AnimationRef nice;          // "Nice!"
  AnimationRef perfect;       // "Perfect!"
};
ComplimentAnims complimentAnimations(Renderer& renderer);
/// Compliment word 0..2 (great, nice, perfect) as lettered, and on the canvas all three share.
Image drawComplimentWord(int word);
Image drawComplimentCanvas(int word);

/// The HUD target icon (baby or dad dragon face), posed only.
struct TargetAnims {
  Sprite babyIcon, dadIcon;
  AnimationRef normal;        // "targetNormal": breathing loop, 2 s
  AnimationRef getItem;       // "targetGetItem": happy catch bounce, 1.2 s
};
TargetAnims targetAnimations(Renderer& renderer);

/// A dragon in its ball on the board: the ball renderer keeps its sprite for idle.
struct DragonBallAnims {
  AnimationRef idle;          // "dragonIdle": jelly wiggle inside the ball, looping
  AnimationRef breakBall;     // "breakBall": cracks, bursts and hops free, 0.8 s
};
/// The baby dragon ball (drawn on the ball's own canvas).
DragonBallAnims babyDragonAnimations(Renderer& renderer);
/// The dad dragon in the golden ball.
DragonBallAnims dadDragonAnimations(Renderer& renderer);

/// The flying copy of a freed dragon (UI). Put `baby` or `dad` on its UiImage.
struct FlyingCopyAnims {
  Sprite baby, dad;
  AnimationRef fly;           // "fly": the baby flapping, event "swing" on each downstroke
  AnimationRef flyDad;        // "flyDad": the same for the dad dragon
};
FlyingCopyAnims flyingCopyAnimations(Renderer& renderer);

/// Pieces of a shot ball's trail: looping sparkles and flames, all on one small canvas.
struct TrailAnims {
  Sprite sprite;                        // no texture, the pieces' world size: a piece shows once its clip starts
  std::vector<AnimationRef> aniRefList; // "trailSpark", "trailFlame", "trailGlow", "trailStar"
};
TrailAnims trailAnimations(Renderer& renderer);

/// Balls: the landing squash and the burst effect.
struct BallAnims {
  AnimationRef land;          // "ballLand": squash when a shot comes to rest, 0.25 s
  Sprite burst;               // the burst effect's sprite (a ring of shards)
  AnimationRef pop;           // "ballPop": the burst effect grows and fades, 0.35 s
};
BallAnims ballAnimations(Renderer& renderer);

}  // namespace bh::content
