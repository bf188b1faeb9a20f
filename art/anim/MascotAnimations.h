#pragma once
// The mascot dragon beside the gun: a baby dragon standing on the ground, drawn in code.
// Every clip carries the same drawings (one per pose, on one canvas) and switches between
// them; the gestures end on an empty pose, so the body loop shows through once they hold.
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace bh {
class Renderer;
}

namespace bh::content {

struct MascotAnims {
  Sprite sprite;  // standing, the renderer's own sprite; pivot at the feet, size 1 × 1 (set it)
  AnimationRef idle;       // "idle": breathing and swaying, looping
  AnimationRef sayHello;   // "sayHello": a hop and a wave
  AnimationRef blink;      // "blink": a double blink
  AnimationRef smile;      // "smile": a happy grin and bounce
  AnimationRef sket;       // "sket": scratches its head, puzzled
  AnimationRef sket2;      // "sket2": a big yawn and stretch
  AnimationRef fire;       // "fire": breathes a puff of fire after the shot, 0.5 s
  AnimationRef cool;       // "cool": a wink and a fist pump, 0.3 s (greets freed dragons)
  AnimationRef greeting;   // "greeting": cheers with both arms up and jumps (a win)
  AnimationRef move10;     // "move10": holds up a "10" sign, worried
  AnimationRef move5;      // "move5": waves a red "5" sign, alarmed
  AnimationRef sitDown;    // "sitDown": flops down onto its bottom, 0.5 s
  AnimationRef stillSit;   // "stillSit": dozes seated, Zs rising, looping
  AnimationRef standUp;    // "standUp": wakes with a start and hops up, 0.5 s
};
/// The clips, timed in assets/art/mascot-clips.txt.
MascotAnims mascotAnimations(Renderer& renderer);
/// What is wrong with the clips text, empty when it reads whole.
std::string mascotClipsProblem();

/// How many drawings the mascot has.
inline constexpr int kMascotFigures = 17;
/// Mascot drawing i, 0 to kMascotFigures − 1 (standing first), on its canvas.
Image drawMascotFigure(int i);
/// The drawings every clip switches between, standing first, each on the same canvas.
const std::vector<Image>& mascotDrawings();

}  // namespace bh::content
