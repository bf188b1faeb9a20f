#include "platform/physics/CircleSweep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bh {

namespace {

// A circle of radius r moving from p along the unit vector d, up to `length`, against the
// circle of radius r around c.
std::optional<SweepHit> sweepIntoCircle(Vec2 p, Vec2 d, float length, Vec2 c, float r) {
  Vec2 m = p - c;
  float b = dot(m, d);
  float k = m.sqrLength() - r * r;
  if (k <= 0) {
    Vec2 out = m.sqrLength() > 0 ? m.normalized() : -d;
    if (dot(d, out) < 0) return SweepHit{0, out};
    return std::nullopt;
  }
  if (b > 0) return std::nullopt;
  float disc = b * b - k;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > length) return std::nullopt;
  return SweepHit{t, (p + d * t - c) / r};
}

// Entry of the ray p + t d into the box [lo, hi] within [0, length], with the face normal.
std::optional<SweepHit> sweepIntoBox(Vec2 p, Vec2 d, float length, Vec2 lo, Vec2 hi) {
  float enter = 0, leave = length;
  Vec2 normal;
  const float ps[2] = {p.x, p.y}, ds[2] = {d.x, d.y}, los[2] = {lo.x, lo.y}, his[2] = {hi.x, hi.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(ds[axis]) < 1e-12f) {
      if (ps[axis] < los[axis] || ps[axis] > his[axis]) return std::nullopt;
      continue;
    }
    float t0 = (los[axis] - ps[axis]) / ds[axis], t1 = (his[axis] - ps[axis]) / ds[axis];
    float side = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      side = 1;
    }
    if (t0 > enter) {
      enter = t0;
      normal = axis == 0 ? Vec2{side, 0} : Vec2{0, side};
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return SweepHit{enter, normal};
}

// The same against a box of half extents h centred on the origin, rounded by r: two
// stretched boxes and four corner circles. p lies outside it.
std::optional<SweepHit> sweepIntoRoundedBox(Vec2 p, Vec2 d, float length, Vec2 h, float r) {
  std::optional<SweepHit> best;
  auto keep = [&](std::optional<SweepHit> t) {
    if (t && (!best || t->distance < best->distance)) best = t;
  };
  keep(sweepIntoBox(p, d, length, {-h.x - r, -h.y}, {h.x + r, h.y}));
  keep(sweepIntoBox(p, d, length, {-h.x, -h.y - r}, {h.x, h.y + r}));
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}})
    keep(sweepIntoCircle(p, d, length, corner, r));
  return best;
}

}  // namespace

std::optional<SweepHit> sweepCircle(const IndexedShape& s, Vec2 p, Vec2 d, float length,
                                    float radius, float boxSkin) {
  if (!s.box) return sweepIntoCircle(p, d, length, s.centre, s.radius + radius);
  float r = radius + boxSkin;
  Vec2 perp{-s.axis.y, s.axis.x};
  auto local = [&](Vec2 v) { return Vec2{dot(v, s.axis), dot(v, perp)}; };
  Vec2 lp = local(p - s.centre), ld = local(d);
  Vec2 outside{lp.x - std::clamp(lp.x, -s.half.x, s.half.x),
               lp.y - std::clamp(lp.y, -s.half.y, s.half.y)};
  std::optional<SweepHit> t;
  if (outside.sqrLength() <= r * r) {
    Vec2 out = outside.sqrLength() > 0 ? outside.normalized() : -ld;
    if (dot(ld, out) < 0) t = SweepHit{0, out};
  } else {
    t = sweepIntoRoundedBox(lp, ld, length, s.half, r);
  }
  if (t) t->normal = s.axis * t->normal.x + perp * t->normal.y;
  return t;
}

}  // namespace bh
