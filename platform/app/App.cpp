/*
 * Runs the engine in an SDL window, or steps it offscreen for a screenshot. Each tick drains SDL's
 * events into the pause and quit flags and the engine's input, tells the app what changed, and
 * then either idles or sizes the logical screen, runs one frame and waits out the rest of its
 * time. Hiding and showing also come in through an event watch, which uses the same handlers
 * outside tick. The flags and finger table they share live in Impl.
 */
#include "platform/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"

namespace bh {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// A stall of 0.5 s becomes a step of 0.1 s, so game time falls behind the clock rather than
// jumping.
constexpr float kMaxFrameSeconds = 0.1f;

// The pace the app asks for; a wish of none (0 or less) keeps 60 Hz.
double frameSeconds(const Application& app) {
  return app.targetFrameRate > 0 ? 1.0 / app.targetFrameRate : kFrameSeconds;
}
}  // namespace

std::unique_ptr<RenderBackend> makeWindowBackend(const WindowOptions& options, std::string* error) {
  return SdlRenderBackend::openWindow(options.title, options.width, options.height, options.fonts, error);
}

std::unique_ptr<RenderBackend> makeOffscreenBackend(int w, int h, std::string* error, FontFiles fonts) {
  return SdlRenderBackend::openSurface(w, h, std::move(fonts), error);
}

struct WindowLoop::Impl {
  Engine& engine;
  // Null when the engine does not render into a window; quit is then set too, so tick never
  // reaches the code that uses it.
  SdlRenderBackend* window;
  LoopHost host;
  bool quit = false, minimised = false, hidden = false, focused = true;
  // What the app was last told: it hears each change of pause once, and quitting once.
  bool toldPaused = false, toldQuit = false;
  uint64_t last = 0;
  // SDL finger ids are arbitrary; the game sees small ids in order of touching.
  std::map<SDL_FingerID, int> fingers;

  Impl(Engine& e, SdlRenderBackend* w, LoopHost h) : engine(e), window(w), host(h) {}
  bool paused() const { return minimised || hidden || !focused; }
  Vec2 toLogical(float windowX, float windowY) const {
    return window->windowLetterbox(engine.screenSize()).windowToLogical({windowX, windowY});
  }
  int fingerId(SDL_FingerID id, bool begin);
  void handle(const SDL_Event& e);
  void handleWindow(const SDL_WindowEvent& e);
  void handleFinger(const SDL_TouchFingerEvent& e);
  float measureFrame();
  void tellApp();
  static int watchVisibility(void* self, SDL_Event* e);
};

void WindowLoop::Impl::tellApp() {
  Application& app = engine.application();
  // The state is compared with what was last told, so losing and regaining focus within one poll
  // tells the app nothing. Once quitting has been told, changes of pause are no longer sent.
  if (!toldQuit && paused() != toldPaused) {
    toldPaused = paused();
    app.pauseChanged.emit(toldPaused);
  }
  if (quit && !toldQuit) {
    toldQuit = true;
    app.quitting.emit();
  }
}

// Returns the finger's small id, or -1 for a move or lift of a finger whose start was not seen. A
// new finger takes the lowest free id: with 0 and 1 down, lifting 0 makes the next finger 0 again.
int WindowLoop::Impl::fingerId(SDL_FingerID id, bool begin) {
  auto it = fingers.find(id);
  if (it != fingers.end()) return it->second;
  if (!begin) return -1;
  int small = 0;
  while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == small; })) ++small;
  fingers[id] = small;
  return small;
}

void WindowLoop::Impl::handleFinger(const SDL_TouchFingerEvent& e) {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window->windowId()), &w, &h);
  // SDL gives finger positions as fractions of the window: x 0.5 in a window 540 wide is 270, the
  // unit toLogical takes.
  Vec2 at = toLogical(e.x * w, e.y * h);
  bool begin = e.type == SDL_FINGERDOWN, end = e.type == SDL_FINGERUP;
  int id = fingerId(e.fingerId, begin);
  if (id < 0) return;
  Touch::Phase phase = begin ? Touch::Phase::Began : end ? Touch::Phase::Ended : Touch::Phase::Moved;
  engine.input().touch(id, phase, at);
  if (end) fingers.erase(e.fingerId);
}

void WindowLoop::Impl::handleWindow(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    // Focus is left alone, so a window restored without it stays paused until FOCUS_GAINED.
    case SDL_WINDOWEVENT_SHOWN: minimised = hidden = false; break;
    case SDL_WINDOWEVENT_HIDDEN: hidden = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A paused game still repaints its last frame at the new size.
      if (paused()) window->draw(engine.renderer().lastDrawList());
      break;
    default: break;
  }
}

void WindowLoop::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE && host == LoopHost::Desktop) quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == window->windowId()) handleWindow(e.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND: minimised = true; break;
    case SDL_APP_DIDENTERFOREGROUND: minimised = false; break;
    // Touch screens also send mouse events; the finger events already carry them. The
    // right button is the pointer's secondary one.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool left = e.button.button == SDL_BUTTON_LEFT, right = e.button.button == SDL_BUTTON_RIGHT;
      if (e.button.which == SDL_TOUCH_MOUSEID || !(left || right)) break;
      PointerButton button = left ? PointerButton::Primary : PointerButton::Secondary;
      Vec2 at = toLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) engine.input().press(at, button);
      else engine.input().release(at, button);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        engine.input().move(toLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: handleFinger(e.tfinger); break;
    default: break;
  }
}

float WindowLoop::Impl::measureFrame() {
  uint64_t now = SDL_GetPerformanceCounter();
  // last is 0 at the start and after a pause; that frame takes the app's nominal length, so time
  // spent paused is not counted.
  double seconds =
      last ? static_cast<double>(now - last) / SDL_GetPerformanceFrequency() : frameSeconds(engine.application());
  last = now;
  return std::min(static_cast<float>(seconds), kMaxFrameSeconds);
}

// Called as SDL hears of the event, before any tick polls it.
int WindowLoop::Impl::watchVisibility(void* self, SDL_Event* e) {
  auto* im = static_cast<Impl*>(self);
  // Other events wait for the poll in tick. These two come round again through the queue, where
  // the repeat sets the same flags and tellApp sends only differences.
  bool visibility = e->type == SDL_WINDOWEVENT && e->window.windowID == im->window->windowId() &&
                    (e->window.event == SDL_WINDOWEVENT_HIDDEN || e->window.event == SDL_WINDOWEVENT_SHOWN);
  if (visibility) {
    im->handleWindow(e->window);
    im->tellApp();
  }
  return 0;
}

WindowLoop::WindowLoop(Engine& engine, LoopHost host) {
  auto* window = dynamic_cast<SdlRenderBackend*>(&engine.renderer().backend());
  impl_ = std::make_unique<Impl>(engine, window && window->hasWindow() ? window : nullptr, host);
  if (!impl_->window) {
    engine.log("render: the window loop needs the engine to render into a window (makeWindowBackend)");
    impl_->quit = true;
    return;
  }
  // SDL keeps this raw pointer until the destructor takes the watch off; Impl sits on the heap, so
  // its address holds.
  SDL_AddEventWatch(Impl::watchVisibility, impl_.get());
}

WindowLoop::~WindowLoop() {
  if (impl_->window) SDL_DelEventWatch(Impl::watchVisibility, impl_.get());
}

bool WindowLoop::paused() const { return impl_->paused(); }
bool WindowLoop::hasWindow() const { return impl_->window != nullptr; }

bool WindowLoop::tick() {
  Impl& im = *impl_;
  if (im.quit) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) im.handle(e);
  im.tellApp();
  if (im.quit) return false;
  if (im.paused()) {
    // No game time passes; sleep until something happens.
    im.last = 0;
    // The null event leaves what arrived in the queue for the next tick's poll; the 100 ms limit
    // lets the caller's own work go on while paused.
    if (im.host == LoopHost::Desktop) SDL_WaitEventTimeout(nullptr, 100);
    return true;
  }
  uint64_t start = SDL_GetPerformanceCounter();
  // The logical screen takes the window's shape, so the scenes fill it edge to edge.
  im.engine.setScreenSize(fillingScreen(im.window->windowSize()));
  im.engine.frame(im.measureFrame());
  // Vsync paces a display at the app's rate; faster displays and no vsync wait out the rest.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
  double rest = frameSeconds(im.engine.application()) - spent;
  // At 60 Hz a frame that took 4 ms leaves 12.67 ms and asks for a sleep of 12, rounded down; a
  // rest of 1 ms or less is not slept.
  if (im.host == LoopHost::Desktop && rest > 0.001) SDL_Delay(static_cast<uint32_t>(rest * 1000));
  return true;
}

// afterTick also runs after paused ticks, but not after the tick that ends the loop.
int runWindowLoop(Engine& engine, const std::function<void()>& afterTick) {
  WindowLoop loop(engine);
  if (!loop.hasWindow()) return 1;
  while (loop.tick())
    if (afterTick) afterTick();
  return 0;
}

// The step is fixed, so how long a frame takes to draw does not change the dt the engine is given.
bool renderOffscreenFrames(Engine& engine, int frames, const std::string& pngPath, std::string* error) {
  for (int i = 0; i < std::max(frames, 1); ++i) engine.frame(1.0f / 60.0f);
  return engine.renderer().backend().saveScreenshot(pngPath, error);
}

}  // namespace bh
