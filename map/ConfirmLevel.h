#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bh {

class StarChallenge;
class UiText;

/// The dialog that offers a level from the map: its number, the stars earned on it, a
/// hint, play and cancel. It sits under the map's confirmPanel, with the panel's animator.
class ConfirmLevel : public Component {
 public:
  // Content.
  Ref<UiText> textLv;
  Ref<UiText> textHint;
  std::vector<Ref<StarChallenge>> starList;
  std::vector<std::string> stringHintList;
  /// The hint of a level that brings a new idea, shown instead of a drawn one.
  std::map<int32_t, std::string> levelHintList;

  int32_t currentLevel = 0;
  int32_t currentStarCount = 0;

  void awake() override;
  /// Fills the dialog: the level, its stars (at most three, lit at once) and a new hint.
  void resetView(int32_t level, int32_t startCount);
  /// Starts the level, after storing the map.
  void tapPlay();
  /// Closes the panel with its "Gone" clip.
  void tapCancel();
  /// The end of the closing clip; a level asked for while it played opens now.
  void finishGoneView();
  /// The closing clip is playing.
  bool closing() const { return closing_; }
  /// Offers the level once the closing clip has ended.
  void openWhenClosed(int32_t level, int32_t startCount);

 private:
  struct Offer {
    int32_t level;
    int32_t stars;
  };
  bool closing_ = false;
  std::optional<Offer> pending_;
};

}  // namespace bh
