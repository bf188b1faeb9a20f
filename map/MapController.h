#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace bh {

/// The level map's controller.
class MapController : public Component {
 public:
  /// The highest unlocked level, loaded from the store whenever a map controller is created.
  static inline int32_t lastLockLevel = 1;
  /// The map must play the unlock sequence for lastLockLevel when it opens.
  static inline bool UNLOCK_NEW_LV = false;

  static inline const std::string KEY_MAP_CONTENT_ARCHO = "KEY_MAP_CONTENT_ARCHOqq1211111111y111211o1_";
  static inline const std::string KEY_MAP1_ARCHO = "KEY_MAP_ARCHO1111o1_1111qq111y111121";
  static inline const std::string KEY_MAP1_START_LV = "KEY_MAP_LV1o11111111qqq11111y1211_";
  static inline const std::string KEY_MAP_START_INDEX = "KEY_MAP_INDEX22o1111111qq11111y111211_";
  static inline const std::string KEY_MAP_LASTLOCK_AR = "KEY_MAP_LAST_LOC_AR1111qqq11y1221211";
};

}  // namespace bh
