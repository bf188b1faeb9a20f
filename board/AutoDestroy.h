#pragma once
#include "platform/core/Component.h"

namespace bh {

/// Removes a short-lived effect object a fixed time after it is enabled.
class AutoDestroy : public Component {
 public:
  /// Content: seconds from enabling to removal.
  float TimeToDestroy = 1;

  void awake() override;
  void onEnable() override;

 private:
  void Hide();
};

}  // namespace bh
