/*
 * Lays sampled clip poses over a rest pose taken from the object's transform and UiElement.
 * Setting a trigger or enabling the object leads to play, which shows the clip's first pose;
 * lateUpdate then advances the time, applies the next pose and calls the events passed. While a
 * clip is playing or held, play keeps the old rest, so poses don't pile up.
 */
#include "platform/ui/UiAnimator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace bh {

void UiAnimator::addState(const std::string& trigger, AnimationRef clip) {
  auto same = [&](const State& s) { return s.trigger == trigger; };
  if (auto it = std::find_if(states_.begin(), states_.end(), same); it != states_.end()) it->clip = std::move(clip);
  else states_.push_back({trigger, std::move(clip)});
  registerMethod(trigger, [this, trigger] { setTrigger(trigger); });
}

void UiAnimator::setTrigger(const std::string& trigger) {
  // A state with a null clip is passed over, since play dereferences its clip.
  for (const State& s : states_)
    if (s.trigger == trigger && s.clip) return play(s.clip);
}

void UiAnimator::awake() { captureRest(); }

void UiAnimator::onEnable() {
  // Undoes any held pose first: with current_ cleared, play would otherwise capture that pose as
  // the rest.
  showRest();
  if (entry) play(entry);
}

void UiAnimator::play(AnimationRef clip) {
  // A clip laid on a resting object starts from where game code left it.
  if (!current_) captureRest();
  current_ = std::move(clip);
  time_ = 0;
  playing_ = true;
  apply(current_->sample(0));
}

void UiAnimator::lateUpdate() {
  if (!playing_) return;
  AnimationRef clip = current_;  // an event may start another clip
  double from = time_, to = time_ + engine().time().deltaTime;
  time_ = to;
  double duration = clip->duration();
  bool ends = to >= duration;
  // Cleared before the events run, so that a clip started by one of them keeps playing.
  if (ends) playing_ = false;  // it holds its last pose from here on
  apply(clip->sample(static_cast<float>(std::min(to, duration))));
  // A step from 0.1 to 0.2 calls an event at 0.1 and leaves one at 0.2 to the next step, unless
  // the clip ends now.
  for (const AnimationEvent& e : clip->events())
    if (e.time >= from && (e.time < to || ends)) callOnObject(e.name);
}

void UiAnimator::captureRest() {
  const Transform& t = transform();
  rest_.scale = t.localScale.xy();
  rest_.rotation = t.localRotation;
  if (auto* e = gameObject()->getComponent<UiElement>()) {
    rest_.offset = e->offset;
    rest_.alpha = e->alpha;
  }
}

void UiAnimator::showRest() {
  current_ = nullptr;
  playing_ = false;
  apply(Pose{});
}

void UiAnimator::apply(const Pose& pose) {
  Transform& t = transform();
  t.localScale = {rest_.scale.x * pose.scale.x, rest_.scale.y * pose.scale.y, t.localScale.z};
  t.localRotation = rest_.rotation + pose.rotation;
  if (auto* e = gameObject()->getComponent<UiElement>()) {
    // With a rest offset of 10, a pose offset of 0.5 and a size of 40, the element sits at 30.
    e->offset = rest_.offset + scaled(pose.offset, e->size);
    e->alpha = rest_.alpha * pose.alpha;
  }
}

void UiAnimator::callOnObject(const std::string& method) {
  // A method may add components or destroy the object: call through a copy, skipping the dead.
  std::vector<Ref<Component>> targets;
  for (const auto& c : gameObject()->components()) targets.emplace_back(c.get());
  for (const Ref<Component>& c : targets)
    if (c) c->callMethod(method);
}

}  // namespace bh
