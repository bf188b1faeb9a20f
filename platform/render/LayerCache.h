#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"

namespace bh {

/// Splits each frame's draw list into a layer of the items that have held still, drawn
/// once into a texture and reused while they stay, and the items that move, drawn over
/// it every frame. When items join or leave the layer only the boxes they cover are
/// drawn into it again. A frame the same as the last one shown is not drawn at all.
class LayerCache {
 public:
  /// Frames an item must stay the same before it joins the layer.
  static constexpr uint32_t kSettleFrames = 10;

  /// Plans the frame for an output of outputSize pixels.
  void plan(const DrawList& list, Vec2 outputSize);
  /// The frame differs from the last one shown: draw and present it.
  bool present() const { return present_; }
  /// The layer must be redrawn from this frame's items before it is used.
  bool rebuild() const { return rebuild_; }
  /// Where the layer must be redrawn: the boxes of the output that items joined or left
  /// since it was last drawn; the whole output when the view, the output or the order
  /// of the layer's items changed. A few at most; empty without a rebuild.
  const std::vector<Rect>& rebuilt() const { return rebuilt_; }
  /// Whether this frame's item at index goes into the layer rather than over it.
  bool inLayer(size_t index) const { return inLayer_[index] != 0; }
  /// Whether this frame's item at index has held still long enough to join the layer
  /// (it may still be drawn over it, above something that moves).
  bool settled(size_t index) const { return steady_[index] >= kSettleFrames; }
  /// Output pixels this frame's item at index may touch.
  const Rect& bounds(size_t index) const { return bounds_[index]; }
  /// Boxes of the output that differ from the last frame shown: where items changed, now
  /// and before, where items left and where the layer was redrawn; the whole output when
  /// it was redrawn whole. A few at most.
  const std::vector<Rect>& damage() const { return damage_; }
  /// The output lost its pixels (a window exposed again): the next frame draws in full.
  void invalidate() { valid_ = false; }
  /// Frames presented so far.
  uint64_t presents() const { return presents_; }
  /// Times the layer was redrawn so far, in part or whole.
  uint64_t rebuilds() const { return rebuilds_; }

 private:
  // An item across frames: its drawing's id and its place among that drawing's items.
  struct Key {
    uint64_t source = 0;
    uint32_t ordinal = 0;
    auto operator<=>(const Key&) const = default;
  };
  static constexpr uint32_t kNone = UINT32_MAX;
  uint32_t lastIndexOf(Key key, size_t index) const;
  bool track(const DrawList& list);
  void split(const DrawList& list, Vec2 outputSize);
  bool collectRebuilt(bool whole, Vec2 outputSize);
  void collectDamage(bool whole, Vec2 outputSize);

  DrawList last_;
  Vec2 lastOutput_;
  std::vector<Key> keys_, lastKeys_;
  std::vector<uint32_t> steady_, lastSteady_;
  // Per item, its index in the last frame or kNone; per item of the last frame, whether
  // this frame has it still.
  std::vector<uint32_t> from_;
  std::vector<uint8_t> kept_;
  bool reordered_ = false;
  std::vector<std::pair<Key, uint32_t>> lastByKey_;
  std::vector<uint8_t> inLayer_;
  std::vector<Rect> bounds_, lastBounds_, moving_, damage_, rebuilt_;
  // The layer's items this frame and as last drawn into it, with their boxes.
  std::vector<Key> layerKeys_, builtKeys_;
  std::vector<Rect> layerBounds_, builtBounds_;
  std::vector<uint8_t> builtKept_;
  std::vector<std::pair<Key, uint32_t>> builtByKey_;
  DrawView builtView_;
  Vec2 builtScreen_, builtOutput_;
  bool valid_ = false, present_ = false, rebuild_ = false;
  uint64_t presents_ = 0, rebuilds_ = 0;
};

}  // namespace bh
