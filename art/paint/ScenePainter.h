#pragma once
#include <functional>
#include <span>
#include <vector>

#include "platform/render/Image.h"

namespace bh::content {

/// A ground line: the height (fraction of the image, 0 at the top) at a fraction of the width.
using Skyline = std::function<float(float x)>;

/// Rolling hills around base: two sine waves of the given amplitude.
Skyline rollingHills(float base, float amplitude, float waves, float phase);
/// A rounded hump of the given height on a flat line, reaching from centre ± halfWidth.
Skyline hump(float line, float centre, float halfWidth, float height);

/// How far a scene reaches past its portrait frame, for windows of other shapes: sides of
/// the frame's width on the left and on the right, top and bottom of its height above
/// and below it.
struct SceneReach {
  float sides = 0, top = 0, bottom = 0;
  bool operator==(const SceneReach&) const = default;
};

/// Paints a layered scene in fractions of its portrait frame: x of the frame's width, y
/// and every length of its height, the frame in the middle of the image. A scene so
/// drawn keeps its look at any image size; an image that reaches past the frame shows more
/// of the same scene, x below 0 or past 1 at the sides, y below 0 above and past 1 below.
class ScenePainter {
 public:
  explicit ScenePainter(Image& img, SceneReach reach = {});

  /// The whole image, a vertical gradient.
  void sky(std::vector<GradientStop> stops);
  /// A soft light fading out from the centre.
  void glow(Vec2 centre, float radius, Color colour);
  /// Faint rays of light fanning from centre between two angles (degrees, 0 to the right,
  /// clockwise on screen), fading out over reach.
  void rays(Vec2 centre, float reach, float fromDegrees, float toDegrees, int count, Color colour);
  void disc(Vec2 centre, float radius, Color colour);
  /// A moon: a pale disc with a few darker seas.
  void moon(Vec2 centre, float radius, Color colour);
  /// Round dots of random radius between the corners, the same on every run for a salt.
  void scatter(int count, Vec2 from, Vec2 to, float minRadius, float maxRadius, Color colour, int salt);
  /// A flat-bottomed cloud, blended once so its puffs do not show through each other;
  /// a shade colour lines its base.
  void cloud(Vec2 centre, float width, Color colour, Color shade = {0, 0, 0, 0});
  /// A long thin streak of cloud, as in low evening light.
  void streak(Vec2 centre, float width, Color colour);
  /// A mist band, clear at its edges and colour in its middle.
  void mist(float top, float bottom, Color colour);
  /// Everything below the skyline and above floor (1 is the frame's bottom); a layer that a
  /// nearer one hides from some depth on stops there, which saves painting it twice.
  void land(const Skyline& line, const Fill& fill, float floor = 1);
  /// A pond, width across and flat as seen from the side, with a bright rim and glints.
  void pond(Vec2 centre, float width, Color water, Color shine);
  /// A small floating isle far off: a grassy top of the given width over a rock that
  /// tapers to a point, in two flat colours.
  void isle(Vec2 top, float width, Color grass, Color rock);
  /// Light dancing on water under a low sun: short lines narrowing towards the viewer.
  void ripples(float x, float top, float bottom, float width, Color colour);

  void pine(Vec2 base, float height, Color colour);
  void roundTree(Vec2 base, float height, Color colour);
  /// A palm leaning by lean (a fraction of its height, positive to the right).
  void palm(Vec2 base, float height, float lean, Color colour);
  /// A castle silhouette: a keep between two towers with pointed roofs and a pennant.
  void castle(Vec2 base, float height, Color colour);
  /// A gull in flight, two arcs.
  void bird(Vec2 centre, float span, Color colour);

  /// Pixel position of a point given in fractions.
  Vec2 at(Vec2 fraction) const;
  /// Pixels of a length given as a fraction of the height.
  float length(float fraction) const { return fraction * h_; }
  /// The image's edges in fractions of the frame.
  float left() const { return -reach_.sides; }
  float right() const { return 1 + reach_.sides; }
  float top() const { return -reach_.top; }
  float bottom() const { return 1 + reach_.bottom; }
  /// Places about step apart across the image outside the frame, each moved by up to
  /// half a step, the same on every run for a salt: where a wide scene repeats its
  /// trees, islands and clouds.
  std::vector<float> beyondFrame(float step, int salt) const;

 private:
  void polygon(Vec2 base, float scale, std::span<const Vec2> shape, const Fill& fill);

  Image& img_;
  SceneReach reach_;
  // The frame's size in pixels.
  float w_, h_;
};

}  // namespace bh::content
