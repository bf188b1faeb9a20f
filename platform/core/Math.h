#pragma once
#include <algorithm>
#include <cmath>

namespace bh {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly, with no tolerance, so results of different calculations may
  // differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float sqrLength() const { return x * x + y * y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 normalized() const {
    float l = length();
    // Lengths up to 1e-5 count as zero, which avoids dividing by a tiny number.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0. The way back needs
  // xy(), because it drops z.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

/// Integer pair, e.g. a grid cell (x = row, y = column).
struct Vec2i {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2i&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  /// The same colour at another opacity.
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// t is not limited: lerp(10, 20, 1.5) gives 25. Pass t through clamp01 first to stay between a and
// b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

/// Rotates v by the angle in degrees, counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
  // Most things are not turned: the cosine and sine of +0 are exactly 1 and +0, which
  // spares the calls (-0 has a sine of -0 and takes them).
  float c = 1, s = 0;
  if (degrees != 0 || std::signbit(degrees)) {
    float r = degrees * kDeg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Squared distance from p to the segment a-b.
inline float segmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.sqrLength();
  // t is the place along a-b nearest to p, held to the segment's ends. For p = (3, 4), a = (0, 0),
  // b = (2, 0), 6 / 4 is clamped to 1, so the distance is taken from b: 1 + 16 = 17. When a equals
  // b, t = 0 avoids a division by zero and measures from a.
  float t = len2 > 0 ? std::clamp(dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (ap - ab * t).sqrLength();
}

/// Critically damped spring towards target (smoothTime in seconds, dt in seconds,
/// no speed limit); velocity carries over between calls.
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt);

}  // namespace bh
