#pragma once
#include "platform/core/Component.h"

namespace bh {

class UiAnimator;

/// Makes a panel hide itself: 2.5 s after it is shown its "Gone" animation plays with
/// the hide sound, and 2 s later the panel is deactivated. Each showing repeats it.
class PopView : public Component {
 public:
  void awake() override;
  void start() override;
  void onEnable() override;
  void setGone();
  void finishGone();

 private:
  UiAnimator* animator_ = nullptr;
};

}  // namespace bh
