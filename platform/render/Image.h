#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

/// A colour from 0xRRGGBB and an alpha (0..1).
constexpr Color hexColor(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

/// Colour stop of a gradient; t from 0 to 1.
struct GradientStop {
  float t;
  Color color;
};

/// How a painted shape is coloured: one colour, or a gradient between stops.
struct Fill {
  enum class Kind : uint8_t { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;
  std::vector<GradientStop> stops;
  Vec2 from, to;
  float radius = 1;

  Fill() = default;
  Fill(Color c) : color(c) {}
  /// t runs from 0 at from to 1 at to, along the line between them.
  static Fill linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
  /// t runs from 0 at centre to 1 at radius pixels from it.
  static Fill radial(Vec2 centre, float radius, std::vector<GradientStop> stops);
  /// Colour at a pixel position (straight alpha).
  Color at(Vec2 p) const;
};

/// RGBA image (8 bits a channel, straight alpha, rows top to bottom) with a small
/// anti-aliased painter. Painter coordinates are pixels, origin top-left, y down;
/// pixel (x, y) covers [x, x+1) × [y, y+1). Every shape blends over what is there.
class Image {
 public:
  Image() = default;
  /// A transparent image of width × height pixels.
  Image(int width, int height);
  /// An image of width × height pixels over rgba (width × height × 4 bytes, as pixels()
  /// gives them); an empty image when the size does not match.
  Image(int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  /// RGBA bytes, width × height × 4.
  const uint8_t* pixels() const { return data_.data(); }
  /// Straight-alpha colour of a pixel; transparent outside the image.
  Color pixel(int x, int y) const;
  /// 64-bit hash of size and pixels: images that hash alike look alike.
  uint64_t contentHash() const;

  void clear(Color c);
  /// Shape given by a signed distance in pixels (negative inside) over a pixel box;
  /// edges are anti-aliased over one pixel.
  void fillSdf(Vec2 boxMin, Vec2 boxMax, const std::function<float(Vec2)>& sdf, const Fill& fill);
  void fillCircle(Vec2 centre, float radius, const Fill& fill);
  /// Ellipse with radii (rx, ry) turned by degrees (clockwise on screen).
  void fillEllipse(Vec2 centre, Vec2 radii, const Fill& fill, float degrees = 0);
  /// Band of the given width centred on a circle of radius.
  void ring(Vec2 centre, float radius, float width, const Fill& fill);
  /// Closed polygon (even-odd rule; convex or not).
  void fillPolygon(std::span<const Vec2> points, const Fill& fill);
  void fillRoundedRect(Vec2 min, Vec2 max, float cornerRadius, const Fill& fill);
  /// Stroke with round caps and joins through the points.
  void polyline(std::span<const Vec2> points, float width, const Fill& fill);
  void line(Vec2 a, Vec2 b, float width, const Fill& fill);
  /// Keeps only what lies inside the circle (anti-aliased edge).
  void clipToCircle(Vec2 centre, float radius);
  /// Composites src with its top-left at (x, y), scaled by opacity.
  void draw(const Image& src, int x, int y, float opacity = 1);
  /// A copy scaled to width × height (box filter down, bilinear up).
  Image resized(int width, int height) const;

  /// Writes the image as PNG through SDL_image; false with a "render:" line otherwise.
  bool savePng(const std::string& path, std::string* error) const;

 private:
  template <class Sdf>
  void paint(Vec2 boxMin, Vec2 boxMax, const Sdf& sdf, const Fill& fill);
  void blendPixel(int x, int y, Color c, float coverage);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> data_;
  // The hash of the pixels as they are; every write forgets it. A scene that loads again
  // hands the same cached pictures to the texture cache.
  mutable uint64_t hash_ = 0;
  mutable bool hashKnown_ = false;
};

}  // namespace bh
