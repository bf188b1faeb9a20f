/*
 * Builds an engine together with the systems it drives. Systems takes the parts given in the
 * config, fills in defaults for a missing store or application, and passes the engine's calls on
 * to physics, renderer and UI. The config's parts are moved out as this happens, so it serves for
 * one engine.
 */
#include "platform/app/EngineFactory.h"

#include "platform/app/RecordingApplication.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiInput.h"

namespace bh {

namespace {
// Members are destroyed in reverse: audio, renderer and physics go before the store.
class Systems final : public EngineSystems {
 public:
  // The order of the members, not of this list, decides what is built first: ui_ is given
  // renderer_ and must come after it.
  Systems(Engine& engine, EngineConfig& config)
      : store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
        physics_(engine),
        renderer_(engine, std::move(config.renderBackend)),
        audio_(std::move(config.audioDevice)),
        ui_(renderer_),
        application_(config.application ? std::move(config.application)
                                         : std::make_unique<RecordingApplication>(
                                               [&engine](const std::string& line) { engine.log(line); })) {}

  Store& store() override { return *store_; }
  Physics& physics() override { return physics_; }
  Renderer& renderer() override { return renderer_; }
  Audio& audio() override { return audio_; }
  Application& application() override { return *application_; }

  void transformsMayHaveMoved() override { physics_.transformsMayHaveMoved(); }
  void fixedStep(float seconds) override {
    // Contacts go out only once step has returned.
    physics_.step(seconds);
    physics_.dispatchContacts();
  }
  // A press the UI does not take goes to the colliders under the point the cameras show there.
  void pointer(const Input& input, float dtSeconds) override {
    // The UI is offered the input on each call, pressed or not; physics hears only of a fresh
    // press.
    if (ui_.handle(input, dtSeconds) || !input.pressedThisFrame()) return;
    if (std::optional<Vec2> world = renderer_.screenToWorld(input.pointer())) physics_.dispatchTap(*world);
  }
  void updateVisibility() override { renderer_.updateVisibility(); }
  void render() override { renderer_.render(); }

 private:
  std::unique_ptr<Store> store_;
  Physics physics_;
  Renderer renderer_;
  Audio audio_;
  UiInput ui_;
  std::unique_ptr<Application> application_;
};
}  // namespace

Engine makeEngine(EngineConfig config) {
  return Engine(config, [&config](Engine& e) { return std::make_unique<Systems>(e, config); });
}

std::unique_ptr<Engine> newEngine(EngineConfig config) {
  // The heap object is built in place from the returned value, with no move, so the Engine& that
  // Systems handed to its members stays good.
  return std::unique_ptr<Engine>(new Engine(makeEngine(std::move(config))));
}

}  // namespace bh
