#pragma once
// The level map's art, drawn in code: the scenery of the four path segments and of the
// start below them, the level nodes, the welcome cloud and the map's buttons.
#include "platform/render/Image.h"

namespace bh::content {

/// One segment of the path is this many reference pixels high and the view's width wide.
inline constexpr float kMapSegmentHeight = 1800;
inline constexpr float kMapWidth = 540;
/// Levels per segment.
inline constexpr int kMapNodesPerSegment = 10;
/// The start below the first segment: reference pixels high.
inline constexpr float kMapGroundHeight = 420;

/// Where the path runs at a height of its segment: x from the segment's middle, never
/// farther than kPathSwing. The path enters and leaves every segment at the same place,
/// so the segments join in any order.
float mapPathX(float y);
/// How far the path swings from the middle: the map's buttons stand in the columns
/// beside the widest swing of a node with its stars.
inline constexpr float kPathSwing = 90;
/// Node i of a segment (0 lowest), on the path: from the segment's bottom middle.
Vec2 mapNodeSpot(int i);

/// Segment scenery 0..3 (meadow, forest, lakes, autumn hills), kMapWidth × kMapSegmentHeight
/// pixels, with the path winding through it.
Image drawMapSegment(int variant);
/// The start below level 1: a village at the end of the path.
Image drawMapGround();
/// A tile of the grass the path lies on, stretched behind the whole map.
Image drawMapGrass();

/// The country beside the path, for windows wider than it: kMapSideWidth wide on one
/// side of segment variant's scenery, or of the start's, as high, and joining it seamlessly.
inline constexpr float kMapSideWidth = 600;
Image drawMapSide(int variant, bool right);
Image drawMapGroundSide(bool right);

/// The node's three looks, on one canvas each of nodePx × nodePx.
enum class NodeLook { Unlocked, Locked, Newest };
inline constexpr int kMapNodePx = 128;
Image drawMapNode(NodeLook look);

/// Big soft clouds over the whole view, width × 960 reference pixels for a view twice that
/// (half the view's pixels: they are soft); kMapWidth wide for a portrait one.
Image drawCloudCover(int width = static_cast<int>(kMapWidth));

/// Round map buttons, px × px: the way back to the newest level, and rating the game.
Image drawCenterButton(int px);
Image drawRateButton(int px);

}  // namespace bh::content
