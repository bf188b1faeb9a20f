#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace bh::content {

/// Points that rise from where they were earned and fade away, as world-space text.
class ScorePopups : public RendererComponent {
 public:
  /// Cap height of the digits, world units.
  float textSize = 0.4f;
  /// Seconds a popup shows; it fades over the last part.
  float lifetime = 0.85f;
  /// How far it rises over its life, world units.
  float rise = 1.2f;
  /// Popups at most; a new one beyond that replaces the oldest.
  size_t maxPopups = 40;
  Color colour = {1, 0.97f, 0.8f, 1};
  Color shadow = {0.18f, 0.08f, 0.25f, 0.85f};

  /// Shows "+points" rising from the world point. While a popup for the same source
  /// shows, the points add to it and it rises again from the new point (a falling ball's
  /// catch and its burst read as one gain).
  void show(int32_t points, Vec2 at, const Object* source = nullptr);
  int livePopups() const { return static_cast<int>(popups_.size()); }
  /// Where popup i (oldest first) is now, and the text it shows.
  Vec2 positionOf(int i) const;
  const std::string& textOf(int i) const { return popups_[static_cast<size_t>(i)].text; }

  void update() override;
  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;

 private:
  struct Popup {
    Vec2 from;
    float age;
    int32_t points;
    Ref<const Object> source;
    std::string text;
  };
  std::vector<Popup> popups_;

  float em() const;
  float alphaOf(const Popup& p) const;
};

}  // namespace bh::content
