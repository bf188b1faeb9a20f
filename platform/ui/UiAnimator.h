#pragma once
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace bh {

/// Plays clips on a UI object when a trigger is set ("Gone", "SHAKE"). A clip poses the
/// whole object with its children: its scale (times the rest scale), its anchored
/// position (shifted by the pose offset times the element's size) and its alpha. A clip
/// holds its last pose when it ends. Each event of a clip calls the method of that name
/// on the object's components when it is crossed (so a "Gone" clip ends by calling
/// finishGoneView). Enabling the object plays the entry clip, or shows the rest pose.
/// A trigger is also a method of the animator by its name, so callers that only know
/// names can set it.
class UiAnimator : public Component {
 public:
  /// Played each time the object is enabled; none shows the rest pose.
  AnimationRef entry;

  /// The clip a trigger plays.
  void addState(const std::string& trigger, AnimationRef clip);
  /// Starts the clip of the trigger from its beginning; an unknown trigger does nothing.
  void setTrigger(const std::string& trigger);
  /// The clip playing or holding its end, or null.
  const AnimationRef& current() const { return current_; }

  void awake() override;
  void onEnable() override;
  void lateUpdate() override;

 private:
  struct State {
    std::string trigger;
    AnimationRef clip;
  };
  // What the object shows with no clip on it; poses are laid over it.
  struct Rest {
    Vec2 scale{1, 1};
    float rotation = 0;
    Vec2 offset;
    float alpha = 1;
  };
  void play(AnimationRef clip);
  void captureRest();
  void showRest();
  void apply(const Pose& pose);
  void callOnObject(const std::string& method);

  std::vector<State> states_;
  AnimationRef current_;
  double time_ = 0;
  bool playing_ = false;
  Rest rest_;
};

}  // namespace bh
