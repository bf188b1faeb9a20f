#pragma once
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

/// One twinkling star of the title's sky, drawn at a random size and twinkling out of
/// step with the others.
class StarBgt : public Component {
 public:
  /// Content: the looping "StarBG" clip, played on the object's skeleton animation.
  AnimationRef StarBG;

  void start() override;
};

}  // namespace bh
