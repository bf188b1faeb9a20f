#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "run/StoreKeys.h"

namespace bh {

class Avatar;
class Challenger;
class CloudWelcome;
class GameObject;
class ScrollAbleMap;
class UiElement;
class UiScrollView;
class UiText;

/// The level map's controller: the endless path of four recycled segments, the avatar on
/// the newest unlocked level, the unlock sequence and the way into the confirm dialog.
class MapController : public Component {
 public:
  /// The highest unlocked level, the run's: loaded from the store whenever a map
  /// controller is created.
  static int32_t& lastLockLevel();
  /// The map must play the unlock sequence for lastLockLevel when it opens.
  static bool& UNLOCK_NEW_LV();

  static inline const std::string& KEY_MAP_CONTENT_ARCHO = keys::kMapContent;
  static inline const std::string& KEY_MAP1_ARCHO = keys::kMap1Position;
  static inline const std::string& KEY_MAP1_START_LV = keys::kMap1StartLevel;
  static inline const std::string& KEY_MAP_START_INDEX = keys::kMapStartIndex;
  static inline const std::string& KEY_MAP_LASTLOCK_AR = keys::kMapLastLockPosition;

  // Content.
  Ref<CloudWelcome> cloudPanel;
  Ref<UiText> topCoin;
  /// The scroll view's content: its vertical anchored position is the scroll offset.
  Ref<UiElement> contentView;
  Ref<ScrollAbleMap> map1, map2, map3, map4;
  Ref<GameObject> confirmPanel;
  Ref<Avatar> avatar;
  /// Its enabled flag is the map's input gate.
  Ref<UiScrollView> scrollRect;
  /// The store's details-page link; the app's identifier follows it.
  std::string storeLinkPrefix;

  /// Which segment is at the bottom of the chain: 0 map1 … 3 map4.
  int32_t indexMap = 0;
  Ref<Challenger> lastEnableChallenger;
  Ref<Challenger> lastLockChallenger;
  float belowBorder = -2400;
  float upBorder = 5200;
  Vec2 translateV{0, 1800};

  void awake() override;
  void start() override;
  void onDisable() override;

  void loadMapData();
  void saveDataMap();
  /// Recycles the segments after the content moved.
  void onScrollChange();
  void showConfimPlay(int32_t level, int32_t star);
  void tapGotoCenter();
  void tapRate();
  void showCloudPanel();
  Sequence runUnlockLevel();

  /// Node taps and the go-to-centre button work: no map sequence runs.
  bool takesInput() const;
  /// Moves the avatar over the node: node + segment + (2, 115).
  void placeAvatarAt(const Challenger& node);
  Vec2 avatarPosition() const;
  /// The node's position inside the content (its own plus its segment's).
  static Vec2 positionInContent(const Challenger& node);
  /// A height as the map's log lines write it.
  static std::string formatHeight(float y);

 private:
  Vec2 contentPosition() const;
  void setContentPosition(Vec2 p);
  void setScrollEnabled(bool enabled);
  ScrollAbleMap* segment(int index) const;
  void moveUpMapElement(ScrollAbleMap& moved);
  void moveDownMapElement(ScrollAbleMap& moved);
  void openDialogForNewestLevel();
  int32_t storedStars(int32_t level) const;
  Sequence centerTap();
  Sequence moveOverTime(Vec2 from, Vec2 to, std::function<void(Vec2)> place);
  Sequence playSwooshSound();
  Sequence playBgSound();
};

}  // namespace bh
