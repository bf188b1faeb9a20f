#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace bh {

/// Registry of the templates, sprites and curves the level copies from; one for the run.
class StaticSpriteGame : public Component {
 public:
  std::vector<AnimationCurve> animationC;
  ObjectTemplate dragonBabyUIPrefab;
  ObjectTemplate dadDragonUIPrefab;
  /// Grid and gun balls, indexed by kind 0-7.
  std::vector<ObjectTemplate> ballPrefabs;
  ObjectTemplate fireBallPrefabs;
  ObjectTemplate lightningBallPrefabs;
  ObjectTemplate boomBallPrefabs;
  ObjectTemplate boxPrefab;
  ObjectTemplate explodePrefab;
  ObjectTemplate lightningPrefab;
  ObjectTemplate tailOb;
  ObjectTemplate toastPrefab;
  std::vector<Sprite> bgListSp;

  void awake() override;
};

}  // namespace bh
