#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class GameObject;

/// The title menu: restores the sound switches, starts the music, slides the background
/// in and glides the buttons to their places; play fades out, zooms (or, with reduced
/// motion, fades the background) and opens the map.
class MenuManager : public Component {
 public:
  // Content.
  /// The background, a UI element: slid up into place, zoomed on the way out.
  Ref<GameObject> MenuBg;
  /// The buttons, each with a UI image; the first two glide in and fade out.
  std::vector<Ref<GameObject>> btList;
  /// The logo, with a UI image whose colour fades out.
  Ref<GameObject> logoBt;
  /// Final vertical anchored positions of btList[0] and btList[1], reference pixels.
  std::vector<int32_t> endBtList;
  /// A store page is this prefix followed by an app identifier; empty without the
  /// store-link settings (the store buttons then only log).
  std::string storeLinkPrefix;
  /// The app the second store button opens.
  std::string downloadMKTIdentifier;

  /// The play button was pressed: it works once.
  bool istapPlay = false;

  void start() override;
  void tapPlay();
  void tapRate();
  void tapDownloadMKT();

 private:
  Sequence runBGEffect();
  Sequence butEffect();
  Sequence startTapPlay();
  void openStorePage(const std::string& identifier, const char* button);
};

}  // namespace bh
