#include "platform/render/GpuProbe.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>

#if defined(__linux__) && !defined(__ANDROID__)
#include <glob.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define BH_PROBE_IN_CHILD 1
#endif

namespace bh {

namespace {
#ifdef BH_PROBE_IN_CHILD
// A driver that hangs must not hold up the game's start.
constexpr int kProbeMillis = 5000;

// Every GPU driver gives the system a device node; without one OpenGL can only draw on
// the CPU, and asking it would cost a tenth of a second of the start.
bool hasGpuDevice() {
  glob_t found{};
  bool any = glob("/dev/dri/*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
  globfree(&found);
  return any || access("/dev/nvidia0", F_OK) == 0;
}

std::string glRendererHere() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "";
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window || !SDL_GL_CreateContext(window)) return "";
  using GetString = const GLubyte* (*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
#endif
}  // namespace

std::string probeGlRenderer() {
#ifdef BH_PROBE_IN_CHILD
  // The child opens its own display connection; it must not share one the game holds.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return "";
  if (!hasGpuDevice()) return kNoGpuDevice;
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string name = glRendererHere();
    ssize_t written = write(fds[1], name.data(), name.size());
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string name;
  pollfd ready{fds[0], POLLIN, 0};
  char buffer[256];
  while (child > 0 && poll(&ready, 1, kProbeMillis) > 0) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    name.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  return name;
#else
  return "";
#endif
}

bool rasterisesOnCpu(const std::string& glRenderer) {
  std::string name = glRenderer;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* cpu : {kNoGpuDevice, "llvmpipe", "softpipe", "swrast", "software", "swiftshader", "basic render"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

}  // namespace bh
