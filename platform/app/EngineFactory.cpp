#include "platform/app/EngineFactory.h"

#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStore.h"

namespace bh {

namespace {
// Members are destroyed in reverse: audio, renderer and physics go before the store.
class Systems final : public EngineSystems {
 public:
  Systems(Engine& engine, EngineConfig& config)
      : store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
        physics_(engine),
        renderer_(engine, std::move(config.renderBackend)),
        audio_(std::move(config.audioDevice)) {}

  Store& store() override { return *store_; }
  Physics& physics() override { return physics_; }
  Renderer& renderer() override { return renderer_; }
  Audio& audio() override { return audio_; }

  void transformsMayHaveMoved() override { physics_.transformsMayHaveMoved(); }
  void fixedStep(float seconds) override {
    physics_.step(seconds);
    physics_.dispatchContacts();
  }
  // A tap goes to the colliders under the point the cameras show there.
  void tap(Vec2 screen) override {
    if (std::optional<Vec2> world = renderer_.screenToWorld(screen)) physics_.dispatchTap(*world);
  }
  void updateVisibility() override { renderer_.updateVisibility(); }
  void render() override { renderer_.render(); }

 private:
  std::unique_ptr<Store> store_;
  Physics physics_;
  Renderer renderer_;
  Audio audio_;
};
}  // namespace

Engine makeEngine(EngineConfig config) {
  return Engine(config, [&config](Engine& e) { return std::make_unique<Systems>(e, config); });
}

std::unique_ptr<Engine> newEngine(EngineConfig config) {
  return std::unique_ptr<Engine>(new Engine(makeEngine(std::move(config))));
}

}  // namespace bh
