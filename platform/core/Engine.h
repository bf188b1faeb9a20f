#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystems.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace bh {

class Services;

struct EngineSettings {
  std::string assetRoot = "assets";
  uint32_t seed = 1;
  /// Logical screen size in pixels (portrait 9:16 by default).
  Vec2 screenSize{540, 960};
};

using SceneBuilder = std::function<void(Engine&)>;
/// Makes the subsystems of the engine under construction (see makeEngine).
using SystemsBuilder = std::function<std::unique_ptr<EngineSystems>(Engine&)>;

/// The engine: owns every object of the running scene, the subsystems and the frame.
/// One engine is current at a time: the newest one alive (tests make as many as they like).
/// Programs and tests get one with its subsystems from makeEngine (platform/app).
class Engine {
 public:
  Engine(EngineSettings settings, const SystemsBuilder& buildSystems);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine constructed last and not yet destroyed.
  static Engine& current();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Resources& resources() { return resources_; }
  Store& store() { return systems_->store(); }
  Physics& physics() { return systems_->physics(); }
  Renderer& renderer() { return systems_->renderer(); }
  Audio& audio() { return systems_->audio(); }
  /// The app around the game: links out, pause and quit news (platform/core/Application.h).
  Application& application() { return systems_->application(); }
  /// The run's managers and the scene's single instances (platform/core/Services.h).
  Services& services() { return *services_; }
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 s) { screenSize_ = s; }

  /// A new active object at the origin (world), under parent if given.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame (or after delay
  /// seconds); handles test absent from then on.
  void destroy(GameObject* object, float delaySeconds = 0);
  /// A fresh copy of the template at a world position and rotation, under parent.
  Ref<GameObject> instantiate(const ObjectTemplate& t, Vec3 position, float rotation = 0,
                              GameObject* parent = nullptr);
  template <class T>
  Ref<T> instantiate(const ObjectTemplate& t, Vec3 position, float rotation = 0,
                     GameObject* parent = nullptr) {
    Ref<GameObject> o = instantiate(t, position, rotation, parent);
    return o ? Ref<T>(o->getComponent<T>()) : Ref<T>();
  }

  /// Scenes by build index; loadScene switches at the end of the frame.
  void registerScene(int index, SceneBuilder builder);
  void loadScene(int index);
  /// Switches at once; only outside a frame (start-up, tests).
  void loadSceneNow(int index);
  int sceneIndex() const { return sceneIndex_; }

  /// While holder is alive and active it alone takes the pointer: a press goes to onPress
  /// (screen pixels) instead of to the colliders, and for the rest of that frame no
  /// component sees a press, a release or a new touch. The latest live grab has it.
  void grabPointer(GameObject& holder, std::function<void(Vec2 screen)> onPress);

  /// Runs one frame of dt seconds (see the steps in Engine.cpp).
  void frame(float dt);
  /// Runs whole frames of dt until seconds have passed.
  void runFor(float seconds, float dt = 1.0f / 60.0f);

  /// Every live object, in storage order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// First T on an active object.
  template <class T>
  T* findObjectOfType() const {
    for (auto& o : objects_)
      if (!o->destroying_ && o->activeInHierarchy())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    // The components first: most objects hold no T, and their parents need not be walked.
    for (size_t i = 0; i < objects_.size(); ++i) {
      if constexpr (std::is_final_v<T>)
        if (!(objectKinds_[i] & kindBit(componentKey<T>()))) continue;
      const GameObject& o = *objects_[i];
      if (o.destroying_) continue;
      for (auto& c : o.components())
        if (auto* t = GameObject::as<T>(c.get()); t && o.activeInHierarchy()) out.push_back(t);
    }
    return out;
  }
  /// Active object by name or tag, or nullptr.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;

  /// Game log: one plain line to the log (see Log.h) and in the recent-lines buffer.
  void log(const std::string& line);
  const std::vector<std::string>& logLines() const { return logLines_; }

  // Used by GameObject and Component.
  void componentAttached(Component* c);
  void objectActivated(GameObject* o);
  void objectDeactivated(GameObject* o);
  void componentEnabledChanged(Component* c);
  SequenceId startSequence(Component* owner, Sequence s);
  void stopSequence(SequenceId id);
  void stopSequencesOf(const Component* owner);
  void invoke(Component* owner, const std::string& method, float delay);
  void cancelInvoke(const Component* owner, const std::string& method);
  bool isInvoking(const Component* owner, const std::string& method) const;
  /// Sequences still running on owner.
  int runningSequences(const Component* owner) const;
  /// True while content builds a scene or a template copy: awake waits for the end.
  bool building() const { return buildDepth_ > 0; }

 private:
  struct Running {
    Ref<Component> owner;
    Sequence::Handle handle;
    SequenceId id;
    bool stopped = false;
  };
  struct Delayed {
    Ref<Component> owner;
    std::string method;
    double due;
    uint64_t order;
  };
  struct PendingDestroy {
    Ref<GameObject> object;
    double due;
  };
  struct PointerGrab {
    Ref<GameObject> holder;
    std::function<void(Vec2)> onPress;
  };

  void flushAwake();
  void awakeTree(GameObject* o);
  void raiseEnable(Component* c);
  void raiseDisable(Component* c);
  void mergeNewComponents();
  void runFixedSteps(float dt);
  void routePointer();
  bool routeToPointerGrab();
  void runStartsAndUpdates();
  void resumeSequences(SequenceStage stage);
  void runDueInvokes();
  void runLateUpdates();
  void processDestroys();
  void destroyNow(GameObject* o);
  void processSceneLoad();
  void compactLists();

  // The engines alive, linked from the newest (the current one) back: plain pointers,
  // which an engine held in a static can still unlink from at exit.
  static Engine* newest_;
  Engine* older_ = nullptr;
  Engine* newer_ = nullptr;
  Time time_;
  Random random_;
  Input input_;
  Resources resources_;
  Vec2 screenSize_;
  std::unique_ptr<EngineSystems> systems_;
  std::unique_ptr<Services> services_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Beside each object: a bit for each class of component it holds (classes may share a
  // bit), so a search for one class reads this list and not every object's components.
  std::vector<uint64_t> objectKinds_;
  static uint64_t kindBit(const void* key) {
    auto k = reinterpret_cast<uintptr_t>(key);
    return uint64_t(1) << ((k ^ (k >> 6)) & 63);
  }
  // Destroyed objects wait here until no list points at them any more.
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<GameObject*> pendingAwake_;
  std::vector<Component*> newComponents_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updateList_, fixedList_, lateList_;
  std::vector<Running> sequences_;
  std::vector<Delayed> delayed_;
  std::vector<PendingDestroy> destroys_;
  std::vector<PointerGrab> pointerGrabs_;
  std::map<int, SceneBuilder> scenes_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  int buildDepth_ = 0;
  bool listsDirty_ = false;
  SequenceId nextSequenceId_ = 1;
  uint64_t nextDelayedOrder_ = 0;
  std::vector<std::string> logLines_;
};

/// The current engine (shorthand for Engine::current()).
inline Engine& engine() { return Engine::current(); }

}  // namespace bh
