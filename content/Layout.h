#pragma once
// Every layout number of the scenes, in one place.
#include "platform/core/Math.h"

namespace bh::layout {

// View: portrait 9:16, orthographic camera. A taller window adds its height above the
// board, so the gun, the bag and the banner stay on the bottom edge; a wider one adds
// scenery on both sides.
inline constexpr Vec2 kScreen{540, 960};
inline constexpr Vec3 kCameraPosition{-0.245f, 0, -10};
inline constexpr float kCameraHalfHeight = 10.2f;
inline constexpr Vec2 kCameraViewAnchor{0.5f, 0};
// The world size the reference screen shows.
inline constexpr Vec2 kReferenceView{2 * kCameraHalfHeight * kScreen.x / kScreen.y, 2 * kCameraHalfHeight};

// Playfield: the side walls stand at the outer ball edges of the classic grid.
inline constexpr float kWallInnerLeft = -5.88f;
inline constexpr float kWallInnerRight = 5.39f;
inline constexpr float kWallThickness = 1.0f;
inline constexpr float kWallHeight = 40.0f;

// Board: the container sits inside the board object so that at the home height row 0 is
// just under the HUD band and a round level's dad dragon is in the upper middle.
inline constexpr Vec3 kBoardStart{0, -16.3f, 0};
inline constexpr Vec3 kContainerInBoard{0, 18.6f, 0};
// The top border hangs just above row 0 (row 0 lies at container-local y 5.9388).
inline constexpr float kTopBorderLocalY = 18.6f + 5.9388f + 0.75f;
inline constexpr Vec2 kTopBorderSize{12.5f, 0.5f};
// The top border hangs from two chains under the HUD, which show where a taller window
// or a board scrolled down leaves sky above it; on the border, either side of the view's middle.
inline constexpr float kChainX[2] = {-0.245f - 4.9f, -0.245f + 4.9f};
inline constexpr Vec2 kChainSize{0.28f, 24};
// Below the view: its top edge catches falling balls and shots that come back down. It
// reaches far down, so a ball that starts falling under the edge is caught all the same.
inline constexpr float kBottomBorderTop = -10.7f;
inline constexpr Vec2 kBottomBorderSize{14.0f, 100.0f};
inline constexpr float kBottomBorderY = kBottomBorderTop - kBottomBorderSize.y * 0.5f;

// Shooter area.
// The shooter sits above the bottom banner strip (1.6 world units high).
inline constexpr Vec3 kGunPosition{-0.245f, -6.9f, 0};
inline constexpr float kBoundImpossibleLine = -5.7f;
// Where the gun holds its loaded and its waiting ball (gun-local, the gun's own numbers).
inline constexpr Vec2 kFirePos{0, 1};
inline constexpr Vec2 kSecondBallPos{0.79f, -0.63f};
inline constexpr Vec2 kGunBodySize{1.9f, 1.9f};
inline constexpr Vec2 kGunSeatSize{1.15f, 1.15f};
inline constexpr Vec2 kFireGlowSize{1.7f, 1.7f};
inline constexpr float kAimDotSize = 0.3f;

// Balls and cells.
inline constexpr float kBallSize = 0.98f;
inline constexpr Vec2 kBallBoxColliderSize{0.86f, 0.86f};
inline constexpr float kBallCircleColliderRadius = 0.42f;
inline constexpr float kBallMass = 1.0f;
// A shot leaves at force × 0.02 s / mass = 30 units per second: the view's height in
// about two thirds of a second.
inline constexpr float kBallForce = 1500.0f;
inline constexpr float kDadDragonScale = 1.6f;

// HUD (reference pixels of the 540x960 view, anchors in 0..1).
inline constexpr float kHudBandHeight = 62;
inline constexpr Vec3 kShotsTextPosition{-1.4f, -7.95f, 0};
inline constexpr Vec2 kShotsBadgeSize{1.2f, 1.2f};
inline constexpr float kShotsTextSize = 0.45f;

}  // namespace bh::layout
