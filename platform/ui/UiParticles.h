#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

namespace bh {

/// Bursts of small sprites in the UI (fireworks, sparkles), drawn over the element's
/// box. It draws from its own generator, so a burst never shifts the game's random draws.
/// Stopped, it spawns nothing more and lets the live particles finish.
class UiParticles : public UiElement {
 public:
  std::vector<Sprite> sprites;
  std::vector<Color> colors;
  /// Particles per burst, bursts per play, seconds between bursts (loops while playing
  /// when loop is set).
  int burstCount = 40;
  int bursts = 3;
  float burstInterval = 0.45f;
  bool loop = false;
  /// Seconds a particle lives; it fades over the last half.
  float lifetime = 1.2f;
  /// Reference pixels a second, and reference pixels a second squared.
  float speedMin = 180, speedMax = 520;
  Vec2 gravity{0, -520};
  /// Reference pixels.
  float sizeMin = 8, sizeMax = 20;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  int liveParticles() const { return static_cast<int>(particles_.size()); }

  void awake() override;
  void update() override;
  void emit(DrawList& list) const override;

 private:
  void burst();
  /// The next draw of the generator, 0..1.
  float draw();
  float drawBetween(float low, float high) { return low + (high - low) * draw(); }

  struct Particle {
    /// Reference pixels from the element's point, and their speed.
    Vec2 position, velocity;
    float age, size;
    int sprite;
    Color color;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  int burstsDone_ = 0;
  float nextBurst_ = 0;
  uint32_t state_ = 0x9e3779b9u;
};

}  // namespace bh
