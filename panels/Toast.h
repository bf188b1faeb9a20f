#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace bh {

class UiText;

/// A floating message: it rises 200 reference pixels in half a second while it fades,
/// then removes itself.
class Toast : public Component {
 public:
  void awake() override;
  void start() override;
  void setText(const std::string& text);
  void setColor(Color color);

 private:
  Sequence show();

  UiText* text_ = nullptr;
};

}  // namespace bh
