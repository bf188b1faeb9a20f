#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace bh {

class UiText;

/// A floating message: it rises 200 reference pixels in half a second while it fades,
/// then removes itself, or at once when its panel closes.
class Toast : public Component {
 public:
  void awake() override;
  void start() override;
  /// A message cut short by its panel closing would stand half faded when the panel
  /// opens again: it goes with the panel.
  void onDisable() override;
  void setText(const std::string& text);
  void setColor(Color color);
  /// Keeps its line within halfWidth reference pixels of its parent's middle: moved
  /// inward as far as its estimated width needs, and set smaller if it is wider still.
  void keepInside(float halfWidth);

 private:
  Sequence show();

  UiText* text_ = nullptr;
};

}  // namespace bh
