#include "platform/render/LayerCache.h"

#include <algorithm>
#include <limits>

#include "platform/render/FrameSpace.h"

namespace bh {

namespace {
// Boxes beyond which joining them costs less to draw and send than keeping them apart.
constexpr size_t kMaxBoxes = 8;
// Share of the output past which the layer is redrawn whole.
constexpr float kWholeShare = 0.6f;

Rect unite(const Rect& a, const Rect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

float area(const Rect& r) { return r.size().x * r.size().y; }

void addClipped(std::vector<Rect>& boxes, const Rect& box, Vec2 outputSize) {
  Rect clipped{{std::max(box.min.x, 0.0f), std::max(box.min.y, 0.0f)},
               {std::min(box.max.x, outputSize.x), std::min(box.max.y, outputSize.y)}};
  if (clipped.min.x < clipped.max.x && clipped.min.y < clipped.max.y) boxes.push_back(clipped);
}

void mergeOverlapping(std::vector<Rect>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = boxes.size() - 1; j > i; --j)
        if (boxes[i].overlaps(boxes[j])) {
          boxes[i] = unite(boxes[i], boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
}

// Overlapping boxes merge; past a handful, the two that add the least area by joining
// join, until a handful is left. One box holding them all would redraw what lies between
// things moving far apart (a shot at the top, pieces falling at the bottom): most of the
// screen.
void merge(std::vector<Rect>& boxes) {
  mergeOverlapping(boxes);
  while (boxes.size() > kMaxBoxes) {
    size_t a = 0, b = 1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        float added = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (added < best) best = added, a = i, b = j;
      }
    boxes[a] = unite(boxes[a], boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    mergeOverlapping(boxes);
  }
}

bool sameDrawing(const DrawList& a, const DrawItem& x, const DrawList& b, const DrawItem& y) {
  std::span<const Vec2> p = a.points(x), q = b.points(y);
  return x.kind == y.kind && x.screenSpace == y.screenSpace && x.flipX == y.flipX && x.flipY == y.flipY &&
         x.bold == y.bold && x.align == y.align && x.texture == y.texture && x.position == y.position &&
         x.size == y.size && x.pivot == y.pivot && x.rotation == y.rotation && x.color == y.color &&
         x.extent == y.extent && x.look == y.look && x.maxWidth == y.maxWidth && a.text(x) == b.text(y) && std::equal(p.begin(), p.end(), q.begin(), q.end());
}

bool sameView(const DrawView& a, const DrawView& b) {
  return a.valid == b.valid && a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max &&
         a.background == b.background;
}
}  // namespace

uint32_t LayerCache::lastIndexOf(Key key, size_t index) const {
  if (index < lastKeys_.size() && lastKeys_[index] == key) return static_cast<uint32_t>(index);
  auto it = std::lower_bound(lastByKey_.begin(), lastByKey_.end(), std::make_pair(key, uint32_t{0}));
  return it != lastByKey_.end() && it->first == key ? it->second : kNone;
}

// Matches each item with its drawing's item of the last frame and counts how long it has
// stayed the same; true when the whole frame repeats the last.
bool LayerCache::track(const DrawList& list) {
  keys_.swap(lastKeys_);
  steady_.swap(lastSteady_);
  keys_.clear();
  steady_.clear();
  from_.clear();
  lastByKey_.clear();
  for (uint32_t i = 0; i < lastKeys_.size(); ++i) lastByKey_.push_back({lastKeys_[i], i});
  std::sort(lastByKey_.begin(), lastByKey_.end());
  kept_.assign(last_.items.size(), 0);
  reordered_ = false;

  bool viewMoved = !sameView(list.view, last_.view) || list.screenSize != last_.screenSize;
  bool same = !viewMoved && list.items.size() == last_.items.size();
  uint32_t previous = kNone;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    // A drawing's items come together, in the same order each frame.
    bool sameSource = i > 0 && list.items[i - 1].source == item.source;
    Key key{item.source, sameSource ? keys_.back().ordinal + 1 : 0};
    uint32_t from = lastIndexOf(key, i);
    // A moved camera moves every world item on the screen.
    bool held = from != kNone && sameDrawing(last_, last_.items[from], list, item) && (item.screenSpace || !viewMoved);
    if (from != kNone) {
      // Items drawn in a new order may cover each other differently.
      reordered_ = reordered_ || kept_[from] || (previous != kNone && from < previous);
      kept_[from] = 1;
      previous = from;
    }
    same = same && held && from == i;
    keys_.push_back(key);
    from_.push_back(from);
    steady_.push_back(held ? std::min(lastSteady_[from] + 1, kSettleFrames) : 0);
  }
  last_ = list;
  return same;
}

// Settled items go into the layer unless something moving lies under them: drawn over
// the layer, it would cover what the list draws on top of it.
void LayerCache::split(const DrawList& list, Vec2 outputSize) {
  FrameSpace space(list, outputSize);
  inLayer_.assign(list.items.size(), 0);
  bounds_.swap(lastBounds_);
  bounds_.clear();
  moving_.clear();
  layerKeys_.clear();
  layerBounds_.clear();
  for (size_t i = 0; i < list.items.size(); ++i) {
    const Rect& box = bounds_.emplace_back(space.bounds(list, list.items[i]));
    bool covers = std::any_of(moving_.begin(), moving_.end(), [&](const Rect& m) { return m.overlaps(box); });
    if (steady_[i] >= kSettleFrames && !covers) {
      inLayer_[i] = 1;
      layerKeys_.push_back(keys_[i]);
      layerBounds_.push_back(box);
    } else {
      moving_.push_back(box);
    }
  }
}

// Where the layer differs from what was last drawn into it: where items joined it and
// where items left it. Items it kept are the same drawings as then (one that changed left
// it), unless they now come in another order. False when the layer is redrawn whole.
bool LayerCache::collectRebuilt(bool whole, Vec2 outputSize) {
  if (!whole) {
    builtByKey_.clear();
    for (uint32_t j = 0; j < builtKeys_.size(); ++j) builtByKey_.push_back({builtKeys_[j], j});
    std::sort(builtByKey_.begin(), builtByKey_.end());
    builtKept_.assign(builtKeys_.size(), 0);
    uint32_t previous = kNone;
    for (size_t i = 0; i < layerKeys_.size() && !whole; ++i) {
      auto it = std::lower_bound(builtByKey_.begin(), builtByKey_.end(), std::make_pair(layerKeys_[i], uint32_t{0}));
      if (it == builtByKey_.end() || it->first != layerKeys_[i]) {
        addClipped(rebuilt_, layerBounds_[i], outputSize);
        continue;
      }
      whole = previous != kNone && it->second < previous;
      builtKept_[it->second] = 1;
      previous = it->second;
    }
    for (size_t j = 0; j < builtKeys_.size(); ++j)
      if (!builtKept_[j]) addClipped(rebuilt_, builtBounds_[j], outputSize);
    merge(rebuilt_);
    float covered = 0;
    for (const Rect& r : rebuilt_) covered += area(r);
    whole = whole || covered > kWholeShare * outputSize.x * outputSize.y;
  }
  if (whole) rebuilt_.assign(1, {{0, 0}, outputSize});
  return !whole;
}

// Where items changed, now and a frame ago, where items left, and where the layer was
// redrawn (an item drawn into it may differ by a shade from the same drawn moving); the
// whole output after the layer was redrawn whole or items were drawn in a new order.
void LayerCache::collectDamage(bool whole, Vec2 outputSize) {
  damage_.clear();
  if (whole || reordered_) {
    damage_.push_back({{0, 0}, outputSize});
    return;
  }
  damage_ = rebuilt_;
  for (size_t i = 0; i < steady_.size(); ++i) {
    if (steady_[i] != 0) continue;
    addClipped(damage_, bounds_[i], outputSize);
    if (from_[i] != kNone && from_[i] < lastBounds_.size()) addClipped(damage_, lastBounds_[from_[i]], outputSize);
  }
  for (size_t j = 0; j < kept_.size() && j < lastBounds_.size(); ++j)
    if (!kept_[j]) addClipped(damage_, lastBounds_[j], outputSize);
  merge(damage_);
}

void LayerCache::plan(const DrawList& list, Vec2 outputSize) {
  bool same = track(list) && valid_ && outputSize == lastOutput_;
  lastOutput_ = outputSize;
  present_ = !same;
  rebuild_ = false;
  rebuilt_.clear();
  if (!present_) return;
  ++presents_;
  split(list, outputSize);
  bool whole = !valid_ || !sameView(list.view, builtView_) || list.screenSize != builtScreen_ ||
               outputSize != builtOutput_;
  rebuild_ = whole || layerKeys_ != builtKeys_;
  if (rebuild_) {
    ++rebuilds_;
    whole = !collectRebuilt(whole, outputSize);
    builtKeys_ = layerKeys_;
    builtBounds_ = layerBounds_;
    builtView_ = list.view;
    builtScreen_ = list.screenSize;
    builtOutput_ = outputSize;
  }
  collectDamage(whole, outputSize);
  valid_ = true;
}

}  // namespace bh
