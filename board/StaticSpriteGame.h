#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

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
