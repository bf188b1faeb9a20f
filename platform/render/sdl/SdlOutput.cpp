#include "platform/render/sdl/SdlOutput.h"

#include <SDL_ttf.h>

#include "platform/render/GpuProbe.h"

namespace bh {

namespace {
void setError(std::string* error, const std::string& line) {
  if (error) *error = line;
}

// The output's own channel order with alpha in the spare byte: SDL's software renderer
// blends a picture of the output's order with its fast blitters, and swaps every pixel's
// channels one by one otherwise.
uint32_t alphaFormatOf(uint32_t format) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return SDL_PIXELFORMAT_RGBA32;
  uint32_t found = SDL_MasksToPixelFormatEnum(32, r, g, b, a ? a : ~(r | g | b));
  if (found == SDL_PIXELFORMAT_UNKNOWN) return SDL_PIXELFORMAT_RGBA32;
  return found;
}
}  // namespace

SdlOutput::~SdlOutput() {
  if (canvas.renderer) SDL_DestroyRenderer(canvas.renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  if (ttf_) TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlOutput::openWindow(const std::string& title, int width, int height, std::string* error,
                           std::string* choice) {
  // Asked before SDL's video starts here (see probeGlRenderer); a renderer named by the
  // user needs no asking.
  std::string gl = SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? "" : probeGlRenderer();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError(error, std::string("render: no video device (is a display available?): ") + SDL_GetError());
    return false;
  }
  video_ = true;
  // Without a display SDL falls back to drivers that show nothing: the game would run unseen.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    setError(error, "render: no display to open a window on (SDL's video driver is '" + driver +
                        "'); run on a desktop, or set DISPLAY or WAYLAND_DISPLAY");
    return false;
  }
  if (!startTtf(error)) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    setError(error, std::string("render: cannot open a window: ") + SDL_GetError());
    return false;
  }
  *choice = createRenderer(gl);
  if (!canvas.renderer) {
    setError(error, std::string("render: cannot create a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(canvas.renderer, &info) == 0) vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

bool SdlOutput::openSurface(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    setError(error, "render: an offscreen surface needs a positive size, not " + std::to_string(width) + "x" +
                        std::to_string(height));
    return false;
  }
  if (!startTtf(error)) return false;
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface || !createSoftwareRenderer(surface->format->format)) {
    setError(error, std::string("render: cannot create an offscreen surface: ") + SDL_GetError());
    return false;
  }
  return true;
}

uint32_t SdlOutput::format() const { return window ? SDL_GetWindowPixelFormat(window) : surface->format->format; }

bool SdlOutput::startTtf(std::string* error) {
  if (TTF_Init() != 0) {
    setError(error, std::string("render: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  ttf_ = true;
  return true;
}

// SDL's first choice where a GPU draws. Where OpenGL itself draws on the CPU, SDL's
// software renderer costs a fraction of it. Returns the "render:" line saying which.
std::string SdlOutput::createRenderer(const std::string& gl) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = asked ? SDL_strcasecmp(asked, "software") == 0 : rasterisesOnCpu(gl);
  if (software) {
    // The window's own pixels, not an OpenGL texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    createSoftwareRenderer(SDL_GetWindowPixelFormat(window));
  } else {
    canvas.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!canvas.renderer) canvas.renderer = SDL_CreateRenderer(window, -1, 0);
  }
  SDL_RendererInfo info;
  if (!canvas.renderer || SDL_GetRendererInfo(canvas.renderer, &info) != 0) return "";
  std::string line = std::string("render: ") + info.name;
  if (asked) return line + " (set by SDL_RENDER_DRIVER)";
  if (software) return line + ", as OpenGL here is " + gl + ", which draws on the CPU";
  return gl.empty() ? line : line + " on " + gl;
}

// On the window's surface, which SDL fetches again when the window changes size, or on
// the offscreen one.
bool SdlOutput::createSoftwareRenderer(uint32_t format) {
  canvas.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : SDL_CreateSoftwareRenderer(surface);
  canvas.software = canvas.renderer != nullptr;
  canvas.pictureFormat = alphaFormatOf(format);
  return canvas.software;
}

}  // namespace bh
