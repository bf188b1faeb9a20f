#pragma once
#include <string>

namespace bh {

/// The name OpenGL gives its renderer, asked in a short-lived child process so that a
/// driver which draws on the CPU never loads into the game; empty where it cannot be
/// asked (no OpenGL, a platform without processes, SDL's video already started), or
/// kNoGpuDevice, without asking, where the system has no GPU device at all.
std::string probeGlRenderer();

inline constexpr const char* kNoGpuDevice = "no gpu device";

/// Whether an OpenGL renderer name is a rasteriser that runs on the CPU (no GPU).
bool rasterisesOnCpu(const std::string& glRenderer);

}  // namespace bh
