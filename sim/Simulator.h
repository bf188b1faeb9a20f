#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace bh {
class Engine;
class RecordingApplication;
}

namespace bh::sim {

struct SimOptions {
  std::string assets;
  uint32_t seed = 1;
  /// A store file, or ":memory:".
  std::string store = ":memory:";
  /// Draw into an offscreen surface instead of the null back end (for screenshots).
  bool offscreen = false;
  /// The window the run stands for, pixels: the logical screen takes its shape.
  int width = 540, height = 960;
  /// The level checker the editor's Check runs; empty looks beside the running program.
  std::string checker{};
};

/// Runs the real scenes headless at exactly 1/60 s a frame, driven by script commands.
class Simulator {
 public:
  explicit Simulator(SimOptions options);
  ~Simulator();

  /// Runs one script line; false with a message for a command it cannot run.
  bool command(const std::string& line, std::string* error);
  /// Runs a whole script; every dump goes to out as one JSON line, errors to err.
  /// Returns false at the first failing line, or when the script cannot be read.
  bool runScript(std::istream& in, std::ostream& out, std::ostream& err);
  /// The state of the run as one JSON object.
  std::string dump();
  /// Renders one more frame and writes it as PNG; needs the offscreen option.
  bool screenshot(const std::string& pngPath, std::string* error);
  Engine& engine() { return *engine_; }

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  void step(int frames);
  bool untilReady(double timeoutSeconds, std::string* error);
  bool untilIdle(double timeoutSeconds, std::string* error);
  bool untilChecked(double timeoutSeconds, std::string* error);
  bool edit(const std::vector<std::string>& args, std::string* error);
  /// Screen pixel of a world point through the main camera; false without a camera.
  bool toScreen(float x, float y, Vec2* screen, std::string* error) const;
  bool pointerCommand(const std::string& verb, const std::vector<std::string>& args, std::string* error);
  bool tap(const std::string& name, std::string* error);
  bool scroll(const std::string& dy, std::string* error);

  std::unique_ptr<Engine> engine_;
  // The app the simulator's engine runs under: it keeps the links opened.
  RecordingApplication* links_ = nullptr;
  std::string lastDump_;
  std::ostream* out_ = nullptr;
  std::string checker_;
};

}  // namespace bh::sim
