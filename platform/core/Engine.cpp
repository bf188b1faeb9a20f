/*
 * Owns the game objects and drives them frame by frame, from physics steps through updates and
 * rendering to destroys and scene loads. Objects built by a template or scene stay dormant until
 * flushAwake; their components wait in pendingStart_ and newComponents_ until they are started and
 * sorted into the hook lists. Hooks run in the middle of these walks, so removal takes two steps:
 * destroyNow marks objects dead and parks them in the graveyard, and compactLists drops the
 * pointers to them before they are deleted. Sequences are likewise only marked as stopped and
 * freed in a later sweep.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Services.h"

namespace bh {

// Head of a linked list of the living engines, newest first; current() returns this one.
Engine* Engine::newest_ = nullptr;

namespace {
bool runsBefore(const Component* a, const Component* b) {
  int oa = a->executionOrder(), ob = b->executionOrder();
  return oa != ob ? oa < ob : a->id() < b->id();
}

void insertSorted(std::vector<Component*>& list, Component* c) {
  list.insert(std::upper_bound(list.begin(), list.end(), c, runsBefore), c);
}

// Walk by index over what was in the list when the walk began: hooks may add to it.
template <class F>
void forEachRunnable(const std::vector<Component*>& list, F&& f) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->alive() && c->isActiveAndEnabled()) f(c);
  }
}
}  // namespace

Engine::Engine(EngineSettings settings, const SystemsBuilder& buildSystems)
    : older_(newest_), random_(settings.seed), resources_(settings.assetRoot), screenSize_(settings.screenSize) {
  if (older_) older_->newer_ = this;
  newest_ = this;
  systems_ = buildSystems(*this);
  assert(systems_ && "an engine needs its subsystems");
  services_ = std::make_unique<Services>(*this);
}

Engine::~Engine() {
  // Suspended coroutine frames are destroyed first, while the objects their locals may point to
  // still exist.
  for (Running& r : sequences_)
    if (r.handle) r.handle.destroy();
  sequences_.clear();
  // Objects go before the subsystems they registered with.
  for (auto& o : objects_) o->markDeadWithComponents();
  objects_.clear();
  objectKinds_.clear();
  systems_.reset();
  if (older_) older_->newer_ = newer_;
  if (newer_) newer_->older_ = older_;
  else newest_ = older_;
}

Engine& Engine::current() {
  assert(newest_ && "no engine");
  return *newest_;
}

void Engine::log(const std::string& line) {
  writeLog(line);
  logLines_.push_back(line);
  if (logLines_.size() > 200) logLines_.erase(logLines_.begin());
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = o.get();
  // storeIndex_ is the object's place in objects_ and in the parallel objectKinds_; the three must
  // change together.
  raw->storeIndex_ = objects_.size();
  objects_.push_back(std::move(o));
  objectKinds_.push_back(0);
  if (parent) raw->transform.setParent(parent, false);
  // During a build the object is not live, so componentAttached leaves awake to flushAwake, when
  // the whole tree exists.
  if (building()) pendingAwake_.push_back(raw);
  else raw->live_ = true;
  return raw;
}

void Engine::destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  // An undelayed destroy hides the object from find at once, but it stays alive until
  // processDestroys at the end of the frame.
  if (delaySeconds <= 0) object->destroying_ = true;
  destroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
}

Ref<GameObject> Engine::instantiate(const ObjectTemplate& t, Vec3 position, float rotation,
                                    GameObject* parent) {
  if (!t) return {};
  ++buildDepth_;
  GameObject* root = t.build(*this);
  --buildDepth_;
  if (!root) return {};
  if (parent) root->transform.setParent(parent, false);
  // The pose is set before flushAwake, so awake hooks see it. A nested instantiate inside a
  // builder leaves the flush to the outermost one.
  root->transform.setPosition(position);
  root->transform.setRotation(rotation);
  if (!building()) flushAwake();
  return Ref<GameObject>(root);
}

// Returns the first match in storage order, which is not creation order once a destroy has moved
// the last object into a gap.
GameObject* Engine::find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroying_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Engine::componentAttached(Component* c) {
  // A dead object's storeIndex_ may already belong to another object, so its kinds are left alone.
  if (c->gameObject()->alive()) objectKinds_[c->gameObject()->storeIndex_] |= kindBit(c->typeKey_);
  newComponents_.push_back(c);
  pendingStart_.push_back(c);
  GameObject* o = c->gameObject();
  if (o->live_ && o->activeInHierarchy()) {
    // Set before the call, so an awake hook that toggles its own component or object does not
    // cause a second awake.
    c->awoken_ = true;
    c->awake();
    raiseEnable(c);
  }
}

void Engine::flushAwake() {
  // Awake of one object may create others; take the list as it grows.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    GameObject* o = pendingAwake_[i];
    if (!o->alive()) continue;
    o->live_ = true;
  }
  std::vector<GameObject*> batch;
  // Swapped out before the hooks run: an instantiate inside awake flushes its own objects from a
  // fresh list and leaves this batch intact.
  batch.swap(pendingAwake_);
  for (GameObject* o : batch)
    if (o->alive() && o->activeInHierarchy()) {
      // By index: an awake may add components to its own object.
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->awoken_ && c->alive()) {
          c->awoken_ = true;
          c->awake();
          // An awake that destroys its own object ends the loop: no onEnable for this component,
          // and no awake for the later ones.
          if (!o->alive() || o->destroying_) break;
          raiseEnable(c);
        }
      }
    }
}

void Engine::awakeTree(GameObject* o) {
  if (!o->live_ || !o->activeInHierarchy()) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    raiseEnable(c);
  }
  for (GameObject* child : o->transform.children()) awakeTree(child);
}

// enableRaised_ pairs the hooks: onEnable is not repeated without an onDisable between, and
// raiseDisable does nothing for a component that has not had its onEnable.
void Engine::raiseEnable(Component* c) {
  if (c->enableRaised_ || !c->enabled_ || !c->awoken_ || !c->isActiveAndEnabled()) return;
  c->enableRaised_ = true;
  c->onEnable();
}

void Engine::raiseDisable(Component* c) {
  if (!c->enableRaised_) return;
  c->enableRaised_ = false;
  c->onDisable();
}

void Engine::objectActivated(GameObject* o) { awakeTree(o); }

void Engine::objectDeactivated(GameObject* o) {
  for (auto& c : o->components_) {
    stopSequencesOf(c.get());
    raiseDisable(c.get());
  }
  for (GameObject* child : o->transform.children()) objectDeactivated(child);
}

void Engine::componentEnabledChanged(Component* c) {
  if (c->enabled_) {
    if (c->gameObject()->live_ && c->gameObject()->activeInHierarchy() && !c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    raiseEnable(c);
  } else {
    raiseDisable(c);
  }
}

// New components gather in newComponents_ and not in the hook lists, so attaching one from a hook
// does not shift the list being walked. hooks_ tells which lists a component belongs in.
void Engine::mergeNewComponents() {
  if (newComponents_.empty()) return;
  std::vector<Component*> batch;
  batch.swap(newComponents_);
  for (Component* c : batch) {
    if (!c->alive()) continue;
    if (c->hooks_ & kHookUpdate) insertSorted(updateList_, c);
    if (c->hooks_ & kHookFixedUpdate) insertSorted(fixedList_, c);
    if (c->hooks_ & kHookLateUpdate) insertSorted(lateList_, c);
  }
}

// ---------------------------------------------------------------- sequences and calls

SequenceId Engine::startSequence(Component* owner, Sequence s) {
  if (s.done()) return 0;
  SequenceId id = nextSequenceId_++;
  sequences_.push_back({Ref<Component>(owner), s.release(), id});
  return id;
}

// Only marks it, because a sequence may stop itself while its own frame is running;
// resumeSequences destroys the frame after its walk.
void Engine::stopSequence(SequenceId id) {
  for (Running& r : sequences_)
    if (r.id == id) r.stopped = true;
}

void Engine::stopSequencesOf(const Component* owner) {
  for (Running& r : sequences_)
    if (r.owner.raw() == owner) r.stopped = true;
}

int Engine::runningSequences(const Component* owner) const {
  return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [&](const Running& r) {
    // The address alone is not enough: a dead owner's memory may be reused by a new component, so
    // the Ref must also be alive.
    return !r.stopped && r.owner.raw() == owner && r.owner;
  }));
}

void Engine::resumeSequences(SequenceStage stage) {
  // The size is read again each round, so sequences started during the walk are polled in the same
  // pass.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Running& r = sequences_[i];
    if (r.stopped || !r.handle) continue;
    Component* owner = r.owner.get();
    // Disabling just the component does not end its sequences here; the check is on the owner's
    // life and its object's active state.
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      r.stopped = true;
      continue;
    }
    Sequence::Handle h = r.handle;
    // pollSequence may start new sequences, which can move the vector.
    bool finished = pollSequence(h, stage, time_.time, time_.frameCount);
    if (finished) sequences_[i].stopped = true;
  }
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                  [](Running& r) {
                                    if (!r.stopped) return false;
                                    if (r.handle) r.handle.destroy();
                                    return true;
                                  }),
                   sequences_.end());
}

void Engine::invoke(Component* owner, const std::string& method, float delay) {
  delayed_.push_back({Ref<Component>(owner), method, time_.time + delay, nextDelayedOrder_++});
}

void Engine::cancelInvoke(const Component* owner, const std::string& method) {
  std::erase_if(delayed_, [&](const Delayed& d) {
    return d.owner.raw() == owner && (method.empty() || d.method == method);
  });
}

bool Engine::isInvoking(const Component* owner, const std::string& method) const {
  return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) {
    return d.owner.raw() == owner && d.owner && d.method == method;
  });
}

void Engine::runDueInvokes() {
  // Due calls are moved out first, so a called method may invoke again: even with zero delay the
  // new call waits for the next frame. Equal due times run in the order they were invoked.
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (time_.time + 1e-9 >= it->due) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Delayed& d : due)
    if (Component* c = d.owner.get()) c->callMethod(d.method);
}

// ---------------------------------------------------------------- the frame

void Engine::frame(float dt) {
  time_.frameCount += 1;
  // Game time is scaled: dt 0.02 at timeScale 0.5 advances 0.01, and at 0 the frame still runs its
  // hooks with deltaTime 0.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  flushAwake();
  mergeNewComponents();
  // Each phase below may have moved transforms: queries re-read the poses once per phase.
  // 1. input was fed before the frame; 2. physics steps and contact events.
  systems_->transformsMayHaveMoved();
  runFixedSteps(time_.deltaTime);
  // 3. the pointer: to a pointer grab, or else to the UI and then the colliders.
  routePointer();
  // 4. start, then update, in execution order.
  systems_->transformsMayHaveMoved();
  runStartsAndUpdates();
  // 5. sequences and delayed calls whose time has come.
  systems_->transformsMayHaveMoved();
  resumeSequences(SequenceStage::Update);
  runDueInvokes();
  // 6. late update, then visibility changes.
  systems_->transformsMayHaveMoved();
  runLateUpdates();
  systems_->updateVisibility();
  // 7. render, then end-of-frame sequences.
  systems_->render();
  resumeSequences(SequenceStage::EndOfFrame);
  // 8. deferred destroys and a pending scene load.
  processDestroys();
  processSceneLoad();
  compactLists();
  input_.endFrame();
}

void Engine::runFor(float seconds, float dt) {
  int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) frame(dt);
}

void Engine::runFixedSteps(float dt) {
  // With a 0.02 step, an accumulator of 0.05 runs two steps and carries 0.01 into the next frame;
  // the 1e-9 keeps rounding from postponing a step that is due.
  time_.fixedAccumulator += dt;
  int steps = 0;
  while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
    if (steps == time_.maxFixedStepsPerFrame) {
      time_.fixedAccumulator = 0;  // drop what a long frame could not catch up
      break;
    }
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    ++steps;
    mergeNewComponents();
    forEachRunnable(fixedList_, [](Component* c) {
      // Starts come later in the frame, so a new component gets its first fixedUpdate in the next
      // frame at the earliest.
      if (c->started_) c->fixedUpdate();
    });
    systems_->fixedStep(time_.fixedDeltaTime);
  }
}

void Engine::grabPointer(GameObject& holder, std::function<void(Vec2)> onPress) {
  pointerGrabs_.push_back({&holder, std::move(onPress)});
}

void Engine::routePointer() {
  if (!routeToPointerGrab()) systems_->pointer(input_, time_.deltaTime);
}

bool Engine::routeToPointerGrab() {
  pointerGrabs_.erase(std::remove_if(pointerGrabs_.begin(), pointerGrabs_.end(),
                                     [](const PointerGrab& g) { return !g.holder; }),
                      pointerGrabs_.end());
  // Searched from the back: the latest grab whose holder is active wins, and grabs of hidden
  // holders keep their place for when they are shown again.
  auto live = std::find_if(pointerGrabs_.rbegin(), pointerGrabs_.rend(),
                           [](const PointerGrab& g) { return g.holder->activeInHierarchy(); });
  if (live == pointerGrabs_.rend()) return false;
  bool pressed = input_.pressedThisFrame();
  Vec2 at = input_.pointer();
  // The press may close the grab and open another, so its handler is held apart.
  std::function<void(Vec2)> onPress = live->onPress;
  // Nothing else in this frame hears the press, the release or a new touch.
  input_.endFrame();
  if (pressed && onPress) onPress(at);
  return true;
}

void Engine::runStartsAndUpdates() {
  std::vector<Component*> starting;
  std::vector<Component*> waiting;
  for (Component* c : pendingStart_) {
    if (!c->alive() || c->started_) continue;
    if (c->awoken_ && c->isActiveAndEnabled()) starting.push_back(c);
    else waiting.push_back(c);
  }
  pendingStart_.swap(waiting);
  std::stable_sort(starting.begin(), starting.end(), runsBefore);
  for (Component* c : starting) {
    if (!c->alive()) continue;
    if (!c->isActiveAndEnabled()) {
      // Hidden by an earlier start in this batch: it starts when it is shown again.
      pendingStart_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->start();
  }
  mergeNewComponents();
  forEachRunnable(updateList_, [](Component* c) {
    if (c->started_) c->update();
  });
}

void Engine::runLateUpdates() {
  mergeNewComponents();
  forEachRunnable(lateList_, [](Component* c) {
    if (c->started_) c->lateUpdate();
  });
}

void Engine::processDestroys() {
  // Collected first, since an onDestroy hook may call destroy and grow destroys_; such a request
  // is served in the next frame.
  std::vector<GameObject*> now;
  for (auto it = destroys_.begin(); it != destroys_.end();) {
    if (time_.time + 1e-9 >= it->due) {
      if (GameObject* o = it->object.get()) now.push_back(o);
      it = destroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (GameObject* o : now)
    if (o->alive()) destroyNow(o);
}

void Engine::destroyNow(GameObject* o) {
  o->destroying_ = true;
  // Parent hooks first, while its children still exist.
  for (auto& c : o->components_) raiseDisable(c.get());
  for (auto& c : o->components_)
    if (c->awoken_) c->onDestroy();
  // A copy, because each child removes itself from the parent's list while being destroyed.
  std::vector<GameObject*> children = o->transform.children();
  for (GameObject* child : children)
    if (child->alive()) destroyNow(child);
  // After the hooks, so a sequence started by onDisable or onDestroy is stopped too.
  for (auto& c : o->components_) stopSequencesOf(c.get());
  if (GameObject* p = o->transform.parent()) {
    p->transform.removeChild(o);
    o->transform.parent_ = nullptr;
  }
  o->markDeadWithComponents();
  listsDirty_ = true;
  // Swap-remove from storage.
  size_t i = o->storeIndex_;
  // i was read after the children went, since their removal can move this object. With four
  // objects, destroying index 1 moves the object from 3 to 1 and updates its storeIndex_;
  // objectKinds_ follows.
  graveyard_.push_back(std::move(objects_[i]));
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->storeIndex_ = i;
    objectKinds_[i] = objectKinds_.back();
  }
  objects_.pop_back();
  objectKinds_.pop_back();
}

void Engine::compactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  auto dead = [](Component* c) { return !c->alive(); };
  // Components are deleted with their objects; their lists must not keep pointers.
  std::erase_if(updateList_, dead);
  std::erase_if(fixedList_, dead);
  std::erase_if(lateList_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(newComponents_, dead);
  std::erase_if(pendingAwake_, [](GameObject* o) { return !o->alive(); });
  std::erase_if(delayed_, [](const Delayed& d) { return !d.owner; });
  graveyard_.clear();
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

// Only notes the index; a later call in the same frame replaces it, and the load waits until the
// frame's end.
void Engine::loadScene(int index) { pendingScene_ = index; }

void Engine::processSceneLoad() {
  if (pendingScene_ < 0) return;
  int index = pendingScene_;
  // Cleared before loading, so a loadScene made by the new scene's awake hooks stays pending for
  // the next frame.
  pendingScene_ = -1;
  loadSceneNow(index);
}

void Engine::loadSceneNow(int index) {
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    log("scene: no scene is registered under build index " + std::to_string(index));
    return;
  }
  // Roots are gathered first because destroyNow reorders objects_. A kept root keeps its children,
  // while a keep_ flag on a child does not save it when its root goes.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform.parent() && !o->keep_) roots.push_back(o.get());
  for (GameObject* o : roots)
    if (o->alive()) destroyNow(o);
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object; });
  compactLists();
  sceneIndex_ = index;
  // The raised depth holds back awake until the builder has made the whole scene.
  ++buildDepth_;
  it->second(*this);
  --buildDepth_;
  flushAwake();
  mergeNewComponents();
}

}  // namespace bh
