#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FrameSpace.h"
#include "platform/render/GpuProbe.h"
#include "platform/render/Image.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/VisiblePart.h"

namespace bh {

namespace {
// Text textures unused for this many frames are freed; stretched pictures, wanted only
// when the layer is redrawn, are kept longer.
constexpr uint64_t kKeepFrames = 120, kStretchedKeepFrames = 600;
// Turned copies, one for each whole degree and size a picture holds (finer steps no one
// sees): past this budget the least recently drawn go.
constexpr size_t kTurnedBudgetBytes = 4u << 20;
// Text is set between these sizes, pixels: smaller is unreadable, larger is no text.
constexpr int kSmallestText = 2, kLargestText = 512;

uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// One face of one font at one size, with the outline it is stroked with (pixels; 0 for none).
struct FontFace {
  TextFont font = TextFont::Text;
  bool bold = false;
  int px = 0;
  int outline = 0;
  bool operator==(const FontFace&) const = default;
};

uint64_t textKey(std::string_view text, const FontFace& face) {
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(face.px) << 1 | face.bold);
  h = (h ^ (static_cast<uint64_t>(face.outline) << 2 | static_cast<uint64_t>(face.font))) * 1099511628211ull;
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

int outlinePixels(const TextLook& look, int px) {
  return look.outline > 0 ? std::max(1, static_cast<int>(std::lround(look.outline * static_cast<float>(px)))) : 0;
}

// Transparent pixels take their neighbours' colour so linear filtering leaves no dark fringe.
std::vector<uint8_t> bleedEdges(const Image& image) {
  int w = image.width(), h = image.height();
  std::vector<uint8_t> px(image.pixels(), image.pixels() + static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (p[3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* q = image.pixels() + (static_cast<size_t>(ny) * w + nx) * 4;
          if (q[3] == 0) continue;
          r += q[0], g += q[1], b += q[2], ++n;
        }
      if (n) p[0] = r / n, p[1] = g / n, p[2] = b / n;
    }
  return px;
}

// The one colour of an image whose pixels are all alike (a panel, a dimming, a band).
std::optional<Color> solidColour(const Image& image) {
  const uint8_t* px = image.pixels();
  size_t n = static_cast<size_t>(image.width()) * image.height();
  for (size_t i = 1; i < n; ++i)
    if (std::memcmp(px, px + i * 4, 4) != 0) return std::nullopt;
  return Color{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// The part of an image that its see-through margins leave, a pixel of them kept for the
// filtering at its edge; the whole image where it has none (or nothing to see).
SDL_Rect seenPart(const Image& image) {
  int w = image.width(), h = image.height(), minX = w, minY = h, maxX = -1, maxY = -1;
  const uint8_t* px = image.pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0)
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  if (maxX < 0) return {0, 0, w, h};
  minX = std::max(0, minX - 1), minY = std::max(0, minY - 1);
  maxX = std::min(w - 1, maxX + 1), maxY = std::min(h - 1, maxY + 1);
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image cropped(const Image& image, const SDL_Rect& part) {
  std::vector<uint8_t> rgba(static_cast<size_t>(part.w) * part.h * 4);
  for (int y = 0; y < part.h; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * part.w * 4],
                image.pixels() + (static_cast<size_t>(part.y + y) * image.width() + part.x) * 4,
                static_cast<size_t>(part.w) * 4);
  return Image(part.w, part.h, std::move(rgba));
}

void setError(std::string* error, const std::string& line) {
  if (error) *error = line;
}
}  // namespace

namespace {
using Frame = FrameSpace;

SDL_Rect viewportOf(const DrawList& list, const Frame& f) {
  return {static_cast<int>(std::lround(f.box.offset.x)), static_cast<int>(std::lround(f.box.offset.y)),
          static_cast<int>(std::lround(list.screenSize.x * f.box.scale)),
          static_cast<int>(std::lround(list.screenSize.y * f.box.scale))};
}

// The whole pixels a box touches.
SDL_Rect pixelBox(const Rect& box) {
  int x = static_cast<int>(std::floor(box.min.x)), y = static_cast<int>(std::floor(box.min.y));
  return {x, y, static_cast<int>(std::ceil(box.max.x)) - x, static_cast<int>(std::ceil(box.max.y)) - y};
}

// A box with its edges on the nearest whole pixels.
SDL_Rect nearestPixels(const Rect& box) {
  SDL_Rect r{static_cast<int>(std::lround(box.min.x)), static_cast<int>(std::lround(box.min.y)), 0, 0};
  r.w = static_cast<int>(std::lround(box.max.x)) - r.x;
  r.h = static_cast<int>(std::lround(box.max.y)) - r.y;
  return r;
}

void tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(c.a));
}

// The corners of a box turned about a point of it (window pixels, y down) by degrees
// counter-clockwise on screen, clockwise from its top-left.
std::array<Vec2, 4> turnedCorners(const SDL_FRect& box, SDL_FPoint centre, float degrees) {
  Vec2 pivot{box.x + centre.x, box.y + centre.y};
  std::array<Vec2, 4> corners{Vec2{box.x, box.y}, Vec2{box.x + box.w, box.y}, Vec2{box.x + box.w, box.y + box.h},
                              Vec2{box.x, box.y + box.h}};
  // Window y runs down, so a turn counter-clockwise on screen is a negative angle here.
  for (Vec2& p : corners) p = pivot + rotate(p - pivot, -degrees);
  return corners;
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

// An outline or shadow fades with its text.
Color withAlphaOf(Color c, Color text) { return {c.r, c.g, c.b, c.a * text.a}; }
}  // namespace

struct SdlRenderBackend::Impl {
  struct Font {
    FontFace face;
    TTF_Font* font;
  };
  // A line set once: its letters, and with an outline the letters and outline together
  // in one silhouette (the outline's colour and the shadow are that shape, tinted).
  struct Text {
    std::string text;
    FontFace face;
    SDL_Texture* fill = nullptr;
    SDL_Texture* silhouette = nullptr;
    int width = 0, height = 0, ascent = 0, capHeight = 0;
    uint64_t lastFrame = 0;
    int fullWidth() const { return width + 2 * face.outline; }
    void release() const {
      if (fill) SDL_DestroyTexture(fill);
      if (silhouette) SDL_DestroyTexture(silhouette);
    }
  };

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  // Software drawing: frames are composed straight in the window's surface (or the
  // offscreen one), and only what changed is sent to the window, where SDL's present
  // would send it whole every frame.
  bool software = false;
  // The format pictures are uploaded and copied in.
  uint32_t pictureFormat = SDL_PIXELFORMAT_RGBA32;
  bool video = false, ttf = false, vsync = false;
  FontFiles files;
  bool fontsMissing = false, displayMissing = false;
  // An uploaded image; one of a single colour is drawn as a filled box, which SDL's
  // software renderer fills far faster than it stretches a texture. Only the part its
  // see-through margins leave is uploaded and drawn (`part`, in fractions of the whole).
  struct Picture {
    SDL_Texture* texture;
    std::optional<Color> solid;
    SDL_FRect part;
  };
  std::vector<Picture> pictures;
  std::vector<Font> fonts;
  std::unordered_map<uint64_t, Text> texts;
  // Software drawing: pictures stretched once to the whole pixels they are drawn at, by
  // picture and size, so drawing them again copies them plainly and gives the same pixels
  // as stretching them. Settled pictures are stretched at once; what moves only at a size
  // asked for in an earlier frame too (a size that changes every frame is drawn
  // stretching), which null marks until then.
  struct Stretched {
    SDL_Texture* texture;
    uint64_t lastFrame;
  };
  std::unordered_map<uint64_t, Stretched> stretched;
  // Software drawing: pictures turned (or mirrored) once at a whole degree and a size in
  // pixels, by picture, size, degree and mirroring, then copied plainly: drawing two
  // textured triangles goes pixel by pixel in SDL's software renderer.
  struct Turned {
    SDL_Texture* texture;
    int width, height;
    uint64_t lastUse;
  };
  std::unordered_map<uint64_t, Turned> turned;
  size_t turnedBytes = 0;
  uint64_t turnedUses = 0;
  // Turns asked for and not yet copied, with the last frame each was asked in.
  std::unordered_map<uint64_t, uint64_t> turnsAsked;
  SDL_Texture* scratch = nullptr;
  std::vector<SDL_Vertex> vertices;
  uint64_t frame = 0;
  const SdlRenderBackend* owner = nullptr;
  LayerCache* layers = nullptr;
  // The frame's settled items, drawn once at the output's size; null where the renderer
  // cannot draw into textures (every item is then drawn every frame).
  SDL_Texture* layer = nullptr;
  bool layerFailed = false;
  std::vector<SDL_Rect> damage;

  std::string createRenderer(const std::string& gl);
  bool createSoftwareRenderer(uint32_t format);
  Vec2 outputSize() const;
  SDL_Texture* target(SDL_Texture* old, int width, int height);
  bool readyLayer(int width, int height);
  void drawBase(const DrawList& list, const Frame& f);
  bool drawBase(const DrawList& list, const Frame& f, const SDL_Rect& box);
  void drawLayer(const DrawList& list, const Frame& f);
  void drawOver(const DrawList& list, const Frame& f);
  void drawDamage(const DrawList& list, const Frame& f);
  void drawItem(const DrawList& list, const DrawItem& item, const Frame& f, bool settled = false);
  void drawSprite(const DrawItem& item, const Frame& f, bool settled);
  void fillSprite(const DrawItem& item, Color solid, const SDL_FRect& dst, const SDL_FPoint& centre);
  void copy(SDL_Texture* t, const SDL_FRect& dst, float degrees, SDL_FPoint centre, int flip, Color c);
  void copyShown(SDL_Texture* t, const SDL_FRect& dst);
  void quad(SDL_Texture* t, const std::array<Vec2, 4>& corners, int flip, Color c);
  void drawText(const DrawList& list, const DrawItem& item, const Frame& f);
  void drawLine(const DrawList& list, const DrawItem& item, const Frame& f);
  TTF_Font* font(const FontFace& face);
  TTF_Font* openFont(const FontFace& face);
  const Text* text(std::string_view s, const FontFace& face);
  Text render(std::string s, const FontFace& face);
  const Text* fittedText(std::string_view s, const DrawItem& item, int px, float box);
  void drawStretched(int picture, const SDL_FRect& dst, Color c, bool settled);
  SDL_Texture* stretchedTo(int picture, int width, int height, bool settled);
  bool drawTurned(int picture, const SDL_FRect& dst, SDL_FPoint centre, float degrees, int flip, Color c);
  struct TurnedBox {
    int width, height;
    bool fits() const;
    SDL_FRect inner(int w, int h) const;
  };
  static TurnedBox turnedBox(int width, int height, int degrees);
  const Turned* turnedCopy(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  Turned makeTurned(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  void dropLeastUsedTurned();
  SDL_Texture* scratchTurn(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  void drawTurnedPicture(int picture, int width, int height, int degrees, int flip, const TurnedBox& box);
  template <class Draw>
  SDL_Texture* copyOf(SDL_Texture* source, int width, int height, Draw draw);
  template <class Draw>
  void drawInto(SDL_Texture* t, const SDL_Rect& area, SDL_Texture* source, Draw draw);
  void evictUnused();
  static int watchWindow(void* data, SDL_Event* e);

  ~Impl() {
    if (window) SDL_DelEventWatch(watchWindow, this);
    if (layer) SDL_DestroyTexture(layer);
    for (auto& [key, t] : texts) t.release();
    for (auto& [key, s] : stretched)
      if (s.texture) SDL_DestroyTexture(s.texture);
    for (auto& [key, t] : turned) SDL_DestroyTexture(t.texture);
    if (scratch) SDL_DestroyTexture(scratch);
    for (Picture& p : pictures) SDL_DestroyTexture(p.texture);
    for (Font& f : fonts) TTF_CloseFont(f.font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (ttf) TTF_Quit();
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// What the window showed is gone (uncovered, or the GPU lost its textures): the next
// frame draws in full even if nothing moved.
int SdlRenderBackend::Impl::watchWindow(void* data, SDL_Event* e) {
  auto* im = static_cast<Impl*>(data);
  bool exposed = e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED &&
                 e->window.windowID == SDL_GetWindowID(im->window);
  if (exposed || e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
    im->layers->invalidate();
  return 0;
}

// SDL's first choice where a GPU draws. Where OpenGL itself draws on the CPU, SDL's
// software renderer costs a fraction of it. Returns the "render:" line saying which.
std::string SdlRenderBackend::Impl::createRenderer(const std::string& gl) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = asked ? SDL_strcasecmp(asked, "software") == 0 : rasterisesOnCpu(gl);
  if (software) {
    // The window's own pixels, not an OpenGL texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    createSoftwareRenderer(SDL_GetWindowPixelFormat(window));
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  }
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "";
  std::string line = std::string("render: ") + info.name;
  if (asked) return line + " (set by SDL_RENDER_DRIVER)";
  if (software) return line + ", as OpenGL here is " + gl + ", which draws on the CPU";
  return gl.empty() ? line : line + " on " + gl;
}

// On the window's surface, which SDL fetches again when the window changes size, or on
// the offscreen one.
bool SdlRenderBackend::Impl::createSoftwareRenderer(uint32_t format) {
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : SDL_CreateSoftwareRenderer(surface);
  software = renderer != nullptr;
  pictureFormat = alphaFormatOf(format);
  return software;
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  impl_->owner = this;
  impl_->layers = &layers_;
  if (impl_->window) SDL_AddEventWatch(Impl::watchWindow, impl_.get());
}
SdlRenderBackend::~SdlRenderBackend() = default;

namespace {
bool startTtf(bool& flag, std::string* error) {
  if (TTF_Init() != 0) {
    setError(error, std::string("render: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  flag = true;
  return true;
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::openWindow(const std::string& title, int width,
                                                               int height, FontFiles fonts,
                                                               std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->files = std::move(fonts);
  // Asked before SDL's video starts here (see probeGlRenderer); a renderer named by the
  // user needs no asking.
  std::string gl = SDL_GetHint(SDL_HINT_RENDER_DRIVER) ? "" : probeGlRenderer();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError(error, std::string("render: no video device (is a display available?): ") + SDL_GetError());
    return nullptr;
  }
  impl->video = true;
  // Without a display SDL falls back to drivers that show nothing: the game would run unseen.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    setError(error, "render: no display to open a window on (SDL's video driver is '" + driver +
                        "'); run on a desktop, or set DISPLAY or WAYLAND_DISPLAY");
    return nullptr;
  }
  if (!startTtf(impl->ttf, error)) return nullptr;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    setError(error, std::string("render: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  std::string choice = impl->createRenderer(gl);
  if (!impl->renderer) {
    setError(error, std::string("render: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->renderer, &info) == 0)
    impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  auto backend = std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
  if (!choice.empty()) backend->log(choice);
  return backend;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::openSurface(int width, int height, FontFiles fonts,
                                                                std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->files = std::move(fonts);
  if (width <= 0 || height <= 0) {
    setError(error, "render: an offscreen surface needs a positive size, not " +
                        std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  if (!startTtf(impl->ttf, error)) return nullptr;
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!impl->surface || !impl->createSoftwareRenderer(impl->surface->format->format)) {
    setError(error, std::string("render: cannot create an offscreen surface: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

bool SdlRenderBackend::hasWindow() const { return impl_->window != nullptr; }
uint32_t SdlRenderBackend::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }
bool SdlRenderBackend::vsync() const { return impl_->vsync; }

size_t SdlRenderBackend::turnedCopies() const { return impl_->turned.size(); }

size_t SdlRenderBackend::stretchedCopies() const {
  return static_cast<size_t>(std::count_if(impl_->stretched.begin(), impl_->stretched.end(),
                                           [](const auto& entry) { return entry.second.texture != nullptr; }));
}

Vec2 SdlRenderBackend::windowSize() const {
  if (!impl_->window) return impl_->outputSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Letterbox SdlRenderBackend::windowLetterbox(Vec2 logicalSize) const {
  return fitLetterbox(windowSize(), logicalSize);
}

int SdlRenderBackend::createTexture(const Image& whole) {
  if (whole.empty()) return -1;
  SDL_Rect part = seenPart(whole);
  bool margins = part.w != whole.width() || part.h != whole.height();
  Image seen = margins ? cropped(whole, part) : Image();
  const Image& image = margins ? seen : whole;
  uint32_t format = impl_->pictureFormat;
  SDL_Texture* t = SDL_CreateTexture(impl_->renderer, format, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (!t) {
    log(std::string("render: cannot create a texture: ") + SDL_GetError());
    return -1;
  }
  std::vector<uint8_t> px = bleedEdges(image);
  int pitch = image.width() * 4;
  if (format != SDL_PIXELFORMAT_RGBA32) {
    std::vector<uint8_t> ordered(px.size());
    SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, px.data(), pitch, format, ordered.data(),
                      pitch);
    px.swap(ordered);
  }
  SDL_UpdateTexture(t, nullptr, px.data(), pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  float w = static_cast<float>(whole.width()), h = static_cast<float>(whole.height());
  SDL_FRect fraction{static_cast<float>(part.x) / w, static_cast<float>(part.y) / h, static_cast<float>(part.w) / w,
                     static_cast<float>(part.h) / h};
  impl_->pictures.push_back({t, solidColour(image), fraction});
  return static_cast<int>(impl_->pictures.size()) - 1;
}


void SdlRenderBackend::draw(const DrawList& list) {
  Impl& im = *impl_;
  Vec2 output = im.outputSize();
  bool layered = im.readyLayer(static_cast<int>(output.x), static_cast<int>(output.y));
  layers_.plan(list, output);
  if (!layers_.present() || (im.software && !layered)) return;
  ++im.frame;
  Frame f(list, output);
  if (!layered) {
    im.drawBase(list, f);
    for (const DrawItem& item : list.items) im.drawItem(list, item, f);
  } else {
    if (layers_.rebuild()) im.drawLayer(list, f);
    if (im.software) im.drawDamage(list, f);
    else im.drawOver(list, f);
  }
  if (im.window && !im.software) SDL_RenderPresent(im.renderer);
  im.evictUnused();
}

Vec2 SdlRenderBackend::Impl::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// A texture to draw into of the output's own format, so copying it out is a plain copy;
// the old one when it already has the size.
SDL_Texture* SdlRenderBackend::Impl::target(SDL_Texture* old, int width, int height) {
  int w = 0, h = 0;
  if (old && SDL_QueryTexture(old, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return old;
  if (old) SDL_DestroyTexture(old);
  uint32_t format = window ? SDL_GetWindowPixelFormat(window) : surface->format->format;
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // What a new texture holds is undefined.
  layers->invalidate();
  return t;
}

bool SdlRenderBackend::Impl::readyLayer(int width, int height) {
  if (layerFailed || width <= 0 || height <= 0) return false;
  layer = target(layer, width, height);
  if (layer) return true;
  layerFailed = true;
  owner->log(std::string("render: cannot compose frames in textures (") + SDL_GetError() +
             (software ? "); nothing is shown" : "); every frame is drawn in full"));
  return false;
}

// Only where items joined or left the layer: its base and the layer's items there.
void SdlRenderBackend::Impl::drawLayer(const DrawList& list, const Frame& f) {
  SDL_SetRenderTarget(renderer, layer);
  for (const Rect& box : layers->rebuilt()) {
    SDL_Rect r = pixelBox(box);
    if (!drawBase(list, f, r)) continue;
    for (size_t i = 0; i < list.items.size(); ++i)
      if (layers->inLayer(i) && layers->bounds(i).overlaps(box)) drawItem(list, list.items[i], f, true);
  }
  SDL_SetRenderTarget(renderer, nullptr);
}

// The whole frame: the layer, then what moves over it.
void SdlRenderBackend::Impl::drawOver(const DrawList& list, const Frame& f) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_RenderCopy(renderer, layer, nullptr, nullptr);
  SDL_Rect viewport = viewportOf(list, f);
  SDL_RenderSetClipRect(renderer, &viewport);
  for (size_t i = 0; i < list.items.size(); ++i)
    if (!layers->inLayer(i)) drawItem(list, list.items[i], f, layers->settled(i));
}

// Only the boxes that changed: recomposed from the layer and what moves there (and sent,
// for a window).
void SdlRenderBackend::Impl::drawDamage(const DrawList& list, const Frame& f) {
  SDL_Rect viewport = viewportOf(list, f);
  damage.clear();
  for (const Rect& box : layers->damage()) {
    SDL_Rect r = pixelBox(box);
    damage.push_back(r);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, layer, &r, &r);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&r, &viewport, &clip)) continue;
    SDL_RenderSetClipRect(renderer, &clip);
    for (size_t i = 0; i < list.items.size(); ++i)
      if (!layers->inLayer(i) && layers->bounds(i).overlaps(box)) drawItem(list, list.items[i], f, layers->settled(i));
  }
  SDL_RenderFlush(renderer);
  if (window) SDL_UpdateWindowSurfaceRects(window, damage.data(), static_cast<int>(damage.size()));
}

void SdlRenderBackend::Impl::drawBase(const DrawList& list, const Frame& f) {
  SDL_Rect all{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer, &all.w, &all.h);
  drawBase(list, f, all);
}

// Black bars and the camera's background within the box; the drawing that follows is
// clipped to where the box meets the view. False where they do not meet.
bool SdlRenderBackend::Impl::drawBase(const DrawList& list, const Frame& f, const SDL_Rect& box) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_Rect viewport = viewportOf(list, f), clip;
  if (!SDL_IntersectRect(&box, &viewport, &clip)) return false;
  Color bg = list.view.background;
  SDL_SetRenderDrawColor(renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
  SDL_RenderFillRect(renderer, &clip);
  SDL_RenderSetClipRect(renderer, &clip);
  return true;
}

void SdlRenderBackend::Impl::drawItem(const DrawList& list, const DrawItem& item, const Frame& f, bool settled) {
  switch (item.kind) {
    case DrawItem::Kind::Sprite: drawSprite(item, f, settled); break;
    case DrawItem::Kind::Text: drawText(list, item, f); break;
    case DrawItem::Kind::Line: drawLine(list, item, f); break;
  }
}

void SdlRenderBackend::Impl::drawSprite(const DrawItem& item, const Frame& f, bool settled) {
  if (item.texture < 0 || item.texture >= static_cast<int>(pictures.size())) return;
  SDL_Texture* t = pictures[item.texture].texture;
  float unit = f.unit(item);
  float w = item.size.x * unit, h = item.size.y * unit;
  Vec2 at = f.toWindow(item, item.position);
  // The picture's seen part, where it lies in the sprite's box (mirrored with it), and the
  // pivot from that part's corner.
  const SDL_FRect& part = pictures[item.texture].part;
  float left = item.flipX ? 1 - part.x - part.w : part.x, top = item.flipY ? 1 - part.y - part.h : part.y;
  SDL_FPoint centre{(item.pivot.x - left) * w, (1 - item.pivot.y - top) * h};
  SDL_FRect dst{at.x - centre.x, at.y - centre.y, part.w * w, part.h * h};
  if (std::optional<Color> solid = pictures[item.texture].solid) return fillSprite(item, *solid, dst, centre);
  int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
  // Turns are drawn to the whole degree, so a sway of less than half a degree is none.
  bool plain = software && std::lround(item.rotation) % 360 == 0 && flip == SDL_FLIP_NONE;
  if (plain) drawStretched(item.texture, dst, item.color, settled);
  else if (!software || !drawTurned(item.texture, dst, centre, item.rotation, flip, item.color))
    copy(t, dst, item.rotation, centre, flip, item.color);
}

// The picture turned to a whole degree at a whole size, its middle where the turned box's
// middle falls, on whole pixels: from its turned copy, or else turned in the scratch on
// the same pixels. False where it is too large for either, or neither could be made.
bool SdlRenderBackend::Impl::drawTurned(int picture, const SDL_FRect& dst, SDL_FPoint centre, float degrees,
                                        int flip, Color c) {
  constexpr int kLargest = 1 << 12;
  int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
  if (w <= 0 || h <= 0) return true;
  if (w >= kLargest || h >= kLargest) return false;
  int step = static_cast<int>(std::lround(degrees)) % 360;
  if (step < 0) step += 360;
  TurnedBox box = turnedBox(w, h, step);
  if (!box.fits()) return false;
  Vec2 pivot{dst.x + centre.x, dst.y + centre.y};
  Vec2 middle = pivot + rotate(Vec2{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f} - pivot, -degrees);
  SDL_Rect r{static_cast<int>(std::lround(middle.x - static_cast<float>(box.width) * 0.5f)),
             static_cast<int>(std::lround(middle.y - static_cast<float>(box.height) * 0.5f)), box.width, box.height};
  const Turned* kept = turnedCopy(picture, w, h, step, flip, box);
  SDL_Texture* from = kept ? kept->texture : scratchTurn(picture, w, h, step, flip, box);
  if (!from) return false;
  SDL_Rect area{0, 0, box.width, box.height};
  tint(from, c);
  SDL_RenderCopy(renderer, from, &area, &r);
  return true;
}

// A turn not kept is turned into the scratch texture's corner and copied from there: a
// copy's pixels, where blending it straight in would take SDL's slowest path.
SDL_Texture* SdlRenderBackend::Impl::scratchTurn(int picture, int width, int height, int degrees, int flip,
                                                 const TurnedBox& box) {
  int w = 0, h = 0;
  if (!scratch || SDL_QueryTexture(scratch, nullptr, nullptr, &w, &h) != 0 || w < box.width || h < box.height) {
    // Grown in steps, so a few sizes settle it.
    constexpr int kStep = 64;
    w = (std::max(w, box.width) + kStep - 1) / kStep * kStep, h = (std::max(h, box.height) + kStep - 1) / kStep * kStep;
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = SDL_CreateTexture(renderer, pictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return nullptr;
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
  }
  drawInto(scratch, {0, 0, box.width, box.height}, pictures[picture].texture,
           [&] { drawTurnedPicture(picture, width, height, degrees, flip, box); });
  return scratch;
}

// A box that holds the picture turned, with a pixel to spare on each side.
SdlRenderBackend::Impl::TurnedBox SdlRenderBackend::Impl::turnedBox(int width, int height, int degrees) {
  float rad = static_cast<float>(degrees) * 3.14159265f / 180.0f;
  float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  float fw = static_cast<float>(width), fh = static_cast<float>(height);
  return {static_cast<int>(std::ceil(fw * c + fh * s)) + 2, static_cast<int>(std::ceil(fw * s + fh * c)) + 2};
}

bool SdlRenderBackend::Impl::TurnedBox::fits() const {
  return static_cast<size_t>(width) * height * 4 <= kTurnedBudgetBytes / 4;
}

SDL_FRect SdlRenderBackend::Impl::TurnedBox::inner(int w, int h) const {
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {(static_cast<float>(width) - fw) * 0.5f, (static_cast<float>(height) - fh) * 0.5f, fw, fh};
}

// The turned copy; none for a turn not also asked for in the frame before (what tumbles
// passes each degree in a frame), or where none could be made.
const SdlRenderBackend::Impl::Turned* SdlRenderBackend::Impl::turnedCopy(int picture, int width, int height,
                                                                          int degrees, int flip, const TurnedBox& box) {
  uint64_t key = static_cast<uint64_t>(picture) << 35 | static_cast<uint64_t>(width) << 23 |
                 static_cast<uint64_t>(height) << 11 | static_cast<uint64_t>(degrees) << 2 |
                 static_cast<uint64_t>(flip);
  auto it = turned.find(key);
  if (it == turned.end()) {
    auto [asked, first] = turnsAsked.try_emplace(key, frame);
    bool held = !first && asked->second + 1 == frame;
    asked->second = frame;
    if (!held) return nullptr;
    turnsAsked.erase(asked);
    Turned made = makeTurned(picture, width, height, degrees, flip, box);
    if (!made.texture) return nullptr;
    it = turned.emplace(key, made).first;
    turnedBytes += static_cast<size_t>(made.width) * made.height * 4;
  }
  it->second.lastUse = ++turnedUses;
  while (turnedBytes > kTurnedBudgetBytes && turned.size() > 1) dropLeastUsedTurned();
  return &it->second;
}

SdlRenderBackend::Impl::Turned SdlRenderBackend::Impl::makeTurned(int picture, int width, int height, int degrees,
                                                                  int flip, const TurnedBox& box) {
  SDL_Texture* t = copyOf(pictures[picture].texture, box.width, box.height,
                          [&] { drawTurnedPicture(picture, width, height, degrees, flip, box); });
  return {t, box.width, box.height, 0};
}

// Two textured triangles about the turned box's middle, its corner at the target's; the
// picture's own pixels, untinted.
void SdlRenderBackend::Impl::drawTurnedPicture(int picture, int width, int height, int degrees, int flip,
                                               const TurnedBox& box) {
  SDL_FRect inner = box.inner(width, height);
  quad(pictures[picture].texture, turnedCorners(inner, {inner.w * 0.5f, inner.h * 0.5f}, static_cast<float>(degrees)),
       flip, {1, 1, 1, 1});
}

void SdlRenderBackend::Impl::dropLeastUsedTurned() {
  auto oldest = std::min_element(turned.begin(), turned.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  turnedBytes -= static_cast<size_t>(oldest->second.width) * oldest->second.height * 4;
  SDL_DestroyTexture(oldest->second.texture);
  turned.erase(oldest);
}

// Between whole pixels, so the size drawn is the size stretched to, and a picture
// stretched as it is drawn lands where its stretched copy will.
void SdlRenderBackend::Impl::drawStretched(int picture, const SDL_FRect& dst, Color c, bool settled) {
  SDL_Rect r = nearestPixels({{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}});
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Texture* t = stretchedTo(picture, r.w, r.h, settled);
  tint(t ? t : pictures[picture].texture, c);
  if (t) SDL_RenderCopy(renderer, t, nullptr, &r);
  else copyShown(pictures[picture].texture, {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
}

// Stretched over dst, but only the texels that land in the output are scaled: SDL
// scales a picture that crosses the output's edge whole into a scratch image first,
// which for a picture zoomed far past the window is more memory than a phone has.
void SdlRenderBackend::Impl::copyShown(SDL_Texture* t, const SDL_FRect& dst) {
  Vec2 out = outputSize();
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= out.x && dst.y + dst.h <= out.y) {
    SDL_RenderCopyF(renderer, t, nullptr, &dst);
    return;
  }
  int w = 0, h = 0;
  if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  std::optional<VisiblePart> seen = visiblePart(w, h, {{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}}, {{0, 0}, out});
  if (!seen) return;
  SDL_Rect source{seen->x, seen->y, seen->width, seen->height};
  if (software) {
    // The software renderer draws on whole pixels and cuts fractions off.
    SDL_Rect r = nearestPixels(seen->drawn);
    SDL_RenderCopy(renderer, t, &source, &r);
  } else {
    Vec2 size = seen->drawn.size();
    SDL_FRect part{seen->drawn.min.x, seen->drawn.min.y, size.x, size.y};
    SDL_RenderCopyF(renderer, t, &source, &part);
  }
}

// The picture at width × height pixels, filtered as the picture is: itself at its own
// size, else stretched once into a texture of its own; null where it is not (yet).
SDL_Texture* SdlRenderBackend::Impl::stretchedTo(int picture, int width, int height, bool settled) {
  SDL_Texture* source = pictures[picture].texture;
  int w = 0, h = 0;
  SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
  if (w == width && h == height) return source;
  // A copy larger than the output holds mostly what is never shown.
  Vec2 out = outputSize();
  if (static_cast<float>(width) * static_cast<float>(height) > out.x * out.y) return nullptr;
  uint64_t key = static_cast<uint64_t>(picture) << 40 | static_cast<uint64_t>(width) << 20 | static_cast<uint64_t>(height);
  auto it = stretched.find(key);
  if (it != stretched.end() && it->second.texture) {
    it->second.lastFrame = frame;
    return it->second.texture;
  }
  if (!settled && (it == stretched.end() || it->second.lastFrame == frame)) {
    stretched.insert_or_assign(key, Stretched{nullptr, frame});
    return nullptr;
  }
  if (it != stretched.end()) stretched.erase(it);
  SDL_Texture* t = copyOf(source, width, height, [&] {
    tint(source, {1, 1, 1, 1});
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
  });
  if (t) stretched.emplace(key, Stretched{t, frame});
  return t;
}

// A new texture of width × height with what draw puts there from source, as drawInto
// does; null where none can be made.
template <class Draw>
SDL_Texture* SdlRenderBackend::Impl::copyOf(SDL_Texture* source, int width, int height, Draw draw) {
  SDL_Texture* t = SDL_CreateTexture(renderer, pictureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  drawInto(t, {0, 0, width, height}, source, draw);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Clears the area of the texture and has draw put the source's pixels there as they are
// (not blended over the clear ones), then goes back to drawing where it drew.
template <class Draw>
void SdlRenderBackend::Impl::drawInto(SDL_Texture* t, const SDL_Rect& area, SDL_Texture* source, Draw draw) {
  SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  SDL_SetRenderTarget(renderer, t);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer, &area);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  draw();
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer, drawingInto);
  SDL_RenderSetClipRect(renderer, SDL_RectEmpty(&clip) ? nullptr : &clip);
}

void SdlRenderBackend::Impl::copy(SDL_Texture* t, const SDL_FRect& dst, float degrees, SDL_FPoint centre, int flip,
                                  Color c) {
  if (degrees == 0 && flip == SDL_FLIP_NONE) {
    tint(t, c);
    copyShown(t, dst);
  } else if (software) {
    // SDL's software renderer turns a rotated or flipped copy through scratch images the
    // size of the whole picture, clipped or not; two textured triangles cost only the
    // pixels they cover.
    quad(t, turnedCorners(dst, centre, degrees), flip, c);
  } else {
    tint(t, c);
    SDL_RenderCopyExF(renderer, t, nullptr, &dst, -degrees, &centre, static_cast<SDL_RendererFlip>(flip));
  }
}

// The whole texture (or, with none, the colour alone) over the four corners, clockwise
// from the top-left, tinted.
void SdlRenderBackend::Impl::quad(SDL_Texture* t, const std::array<Vec2, 4>& corners, int flip, Color c) {
  float u0 = flip & SDL_FLIP_HORIZONTAL ? 1 : 0, v0 = flip & SDL_FLIP_VERTICAL ? 1 : 0;
  const SDL_FPoint uv[4] = {{u0, v0}, {1 - u0, v0}, {1 - u0, 1 - v0}, {u0, 1 - v0}};
  if (t) tint(t, {1, 1, 1, 1});
  else SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_Color colour{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  vertices.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back({{corners[i].x, corners[i].y}, colour, uv[i]});
  SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// A box of one colour, turned about the pivot as the sprite would be.
void SdlRenderBackend::Impl::fillSprite(const DrawItem& item, Color solid, const SDL_FRect& dst,
                                        const SDL_FPoint& centre) {
  Color c{solid.r * item.color.r, solid.g * item.color.g, solid.b * item.color.b, solid.a * item.color.a};
  if (item.rotation != 0) return quad(nullptr, turnedCorners(dst, centre, item.rotation), SDL_FLIP_NONE, c);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderFillRectF(renderer, &dst);
}

TTF_Font* SdlRenderBackend::Impl::font(const FontFace& face) {
  for (Font& f : fonts)
    if (f.face == face) return f.font;
  TTF_Font* opened = openFont(face);
  if (!opened) return nullptr;
  TTF_SetFontOutline(opened, face.outline);
  fonts.push_back({face, opened});
  return opened;
}

TTF_Font* SdlRenderBackend::Impl::openFont(const FontFace& face) {
  if (face.font == TextFont::Display && !files.display.empty() && !displayMissing) {
    if (TTF_Font* f = TTF_OpenFont(files.display.c_str(), face.px)) return f;
    displayMissing = true;
    owner->log("render: cannot open the display font " + files.display +
               " (is the game's assets folder complete?); titles use the bold text font");
  }
  if (fontsMissing) return nullptr;
  bool bold = face.bold || face.font == TextFont::Display;
  const std::string& path = bold ? files.bold : files.regular;
  TTF_Font* f = TTF_OpenFont(path.c_str(), face.px);
  if (!f) {
    fontsMissing = true;
    owner->log("render: cannot open the font " + path + " (install the package fonts-dejavu-core); text is not drawn");
  }
  return f;
}

SdlRenderBackend::Impl::Text SdlRenderBackend::Impl::render(std::string s, const FontFace& face) {
  Text t{std::move(s), face};
  TTF_Font* plain = font({face.font, face.bold, face.px, 0});
  TTF_Font* stroked = face.outline > 0 ? font(face) : nullptr;
  if (!plain || (face.outline > 0 && !stroked)) return t;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* letters = TTF_RenderUTF8_Blended(plain, t.text.c_str(), white);
  if (!letters) return t;
  t.width = letters->w, t.height = letters->h, t.ascent = TTF_FontAscent(plain);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  t.capHeight = TTF_GlyphMetrics32(plain, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0
                    ? maxY
                    : static_cast<int>(std::lround(face.px * kFontCapHeight));
  if (stroked) {
    // The stroke runs along both sides of each contour: the letters laid over it close
    // the inside, so the silhouette is solid.
    if (SDL_Surface* outline = TTF_RenderUTF8_Blended(stroked, t.text.c_str(), white)) {
      SDL_Rect at{(outline->w - letters->w) / 2, (outline->h - letters->h) / 2, letters->w, letters->h};
      SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(letters, nullptr, outline, &at);
      t.silhouette = SDL_CreateTextureFromSurface(renderer, outline);
      SDL_FreeSurface(outline);
    }
  }
  t.fill = SDL_CreateTextureFromSurface(renderer, letters);
  SDL_FreeSurface(letters);
  for (SDL_Texture* tex : {t.fill, t.silhouette})
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return t;
}

const SdlRenderBackend::Impl::Text* SdlRenderBackend::Impl::text(std::string_view s, const FontFace& face) {
  uint64_t key = textKey(s, face);
  auto it = texts.find(key);
  if (it != texts.end() && it->second.text == s && it->second.face == face) {
    it->second.lastFrame = frame;
    return &it->second;
  }
  Text entry = render(std::string(s), face);
  if (!entry.fill || (face.outline > 0 && !entry.silhouette)) {
    entry.release();
    return nullptr;
  }
  entry.lastFrame = frame;
  if (it != texts.end()) {
    it->second.release();
    it->second = std::move(entry);
    return &it->second;
  }
  return &texts.emplace(key, std::move(entry)).first->second;
}

const SdlRenderBackend::Impl::Text* SdlRenderBackend::Impl::fittedText(std::string_view s, const DrawItem& item,
                                                                       int px, float box) {
  auto faceAt = [&](int size) { return FontFace{item.look.font, item.bold, size, outlinePixels(item.look, size)}; };
  const Text* t = text(s, faceAt(px));
  // Hinting keeps widths from scaling exactly with the size: step down until it fits.
  while (t && box > 0 && static_cast<float>(t->fullWidth()) > box && px > kSmallestText) {
    int shrunk = static_cast<int>(static_cast<float>(px) * box / static_cast<float>(t->fullWidth()));
    px = std::max(kSmallestText, std::min(px - 1, shrunk));
    t = text(s, faceAt(px));
  }
  return t;
}

void SdlRenderBackend::Impl::evictUnused() {
  if (frame % 60 != 0) return;
  auto evict = [&](auto& cache, uint64_t keep, auto release) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame - it->second.lastFrame > keep) {
        release(it->second);
        it = cache.erase(it);
      } else {
        ++it;
      }
    }
  };
  evict(texts, kKeepFrames, [](const Text& t) { t.release(); });
  evict(stretched, kStretchedKeepFrames, [](const Stretched& s) {
    if (s.texture) SDL_DestroyTexture(s.texture);
  });
  std::erase_if(turnsAsked, [&](const auto& asked) { return frame - asked.second > kKeepFrames; });
}

void SdlRenderBackend::Impl::drawText(const DrawList& list, const DrawItem& item, const Frame& f) {
  int px = static_cast<int>(std::lround(item.extent * f.unit(item)));
  if (px < kSmallestText || px > kLargestText) return;
  const Text* t = fittedText(list.text(item), item, px, item.maxWidth * f.unit(item));
  if (!t) return;
  Vec2 at = f.toWindow(item, item.position);
  float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  float left = item.align == TextAlignment::Left ? 0 : item.align == TextAlignment::Right ? w : w * 0.5f;
  // The anchor is the middle of the capitals, not of the line box.
  float top = static_cast<float>(t->ascent) - static_cast<float>(t->capHeight) * 0.5f;
  // Every layer turns about the anchor; the shadow falls the same way whatever the turn.
  auto layer = [&](SDL_Texture* tex, float grow, Vec2 shift, Color c) {
    SDL_FPoint centre{left + grow, top + grow};
    SDL_FRect dst{at.x - centre.x + shift.x, at.y - centre.y + shift.y, w + 2 * grow, h + 2 * grow};
    copy(tex, dst, item.rotation, centre, SDL_FLIP_NONE, c);
  };
  const TextLook& look = item.look;
  float outline = static_cast<float>(t->face.outline);
  SDL_Texture* shape = t->silhouette ? t->silhouette : t->fill;
  float em = static_cast<float>(t->face.px);
  if (look.shadowOffset != Vec2{} && look.shadowColor.a > 0)
    layer(shape, outline, {look.shadowOffset.x * em, -look.shadowOffset.y * em}, withAlphaOf(look.shadowColor, item.color));
  if (t->silhouette) layer(t->silhouette, outline, {}, withAlphaOf(look.outlineColor, item.color));
  layer(t->fill, 0, {}, item.color);
}

void SdlRenderBackend::Impl::drawLine(const DrawList& list, const DrawItem& item, const Frame& f) {
  std::span<const Vec2> pts = list.points(item);
  float half = item.extent * f.unit(item) * 0.5f;
  SDL_Color c{byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a)};
  vertices.clear();
  for (size_t i = 1; i < pts.size(); ++i) {
    Vec2 a = f.toWindow(item, pts[i - 1]), b = f.toWindow(item, pts[i]);
    Vec2 d = (b - a).normalized();
    if (d == Vec2{}) continue;
    Vec2 n{-d.y * half, d.x * half};
    Vec2 quad[6] = {a + n, b + n, b - n, a + n, b - n, a - n};
    for (Vec2 q : quad) vertices.push_back({{q.x, q.y}, c, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!vertices.empty())
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

bool SdlRenderBackend::saveScreenshot(const std::string& path, std::string* error) {
  SDL_RenderFlush(impl_->renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  SDL_Surface* shot = impl_->surface;
  bool own = false;
  if (!shot) {
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    own = shot != nullptr;
    if (shot && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  if (!shot) {
    setError(error, std::string("render: cannot read the frame for ") + path + ": " + SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(shot, path.c_str());
  if (own) SDL_FreeSurface(shot);
  if (rc != 0) {
    setError(error, "render: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace bh
