#pragma once
#include "platform/core/Math.h"

namespace bh {

// Named here only to be handed out: the core never includes or calls them.
class Application;
class Audio;
class Input;
class Physics;
class Renderer;
class Store;

/// The subsystems behind an engine, as the core sees them: the frame's steps that belong
/// to them, and the references the engine hands out. platform/app assembles them
/// (makeEngine); the engine owns them and deletes them after its objects.
class EngineSystems {
 public:
  virtual ~EngineSystems() = default;

  virtual Store& store() = 0;
  virtual Physics& physics() = 0;
  virtual Renderer& renderer() = 0;
  virtual Audio& audio() = 0;
  virtual Application& application() = 0;

  /// Transforms may have moved since the last call: cached poses are stale.
  virtual void transformsMayHaveMoved() = 0;
  /// One fixed step of seconds, then the events it raised.
  virtual void fixedStep(float seconds) = 0;
  /// This frame's pointer, when no pointer grab took it: the UI hears it first, and a
  /// press the UI did not take taps the colliders under it.
  virtual void pointer(const Input& input, float dtSeconds) = 0;
  /// After late update: drawings that left or entered every camera's view.
  virtual void updateVisibility() = 0;
  virtual void render() = 0;
};

}  // namespace bh
