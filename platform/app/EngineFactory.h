#pragma once
#include <memory>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"
#include "platform/store/Store.h"

namespace bh {

struct EngineConfig : EngineSettings {
  /// Empty members get the null back end (records only) or the in-memory store.
  std::unique_ptr<RenderBackend> renderBackend;
  std::unique_ptr<AudioDevice> audioDevice;
  std::unique_ptr<Store> store;
  /// Empty: a RecordingApplication that logs and keeps the links.
  std::unique_ptr<Application> application;
};

/// An engine with its store, physics, renderer, audio and app, made from config.
Engine makeEngine(EngineConfig config = {});
/// The same on the heap, for owners that make and drop engines.
std::unique_ptr<Engine> newEngine(EngineConfig config = {});

}  // namespace bh
