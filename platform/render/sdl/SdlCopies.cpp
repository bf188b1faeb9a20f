#include "platform/render/sdl/SdlCopies.h"

#include <algorithm>
#include <cmath>

#include "platform/render/sdl/SdlCanvas.h"
#include "platform/render/sdl/SdlPictures.h"

namespace bh {

namespace {
// Stretched pictures, wanted only when the layer is redrawn, are kept this many frames
// unused; turns asked for and not copied are forgotten sooner.
constexpr uint64_t kStretchedKeepFrames = 600, kAskedKeepFrames = 120;
// Turned copies, one for each whole degree and size a picture holds (finer steps no one
// sees): past this budget the least recently drawn go.
constexpr size_t kTurnedBudgetBytes = 4u << 20;
// Stretched copies hold at most this many times the output's pixels.
constexpr float kLargestCopyShare = 2;
}  // namespace

SdlCopies::~SdlCopies() {
  for (auto& [key, s] : stretched_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  for (auto& [key, t] : turned_) SDL_DestroyTexture(t.texture);
  if (scratch_) SDL_DestroyTexture(scratch_);
}

size_t SdlCopies::stretchedCount() const {
  return static_cast<size_t>(std::count_if(stretched_.begin(), stretched_.end(),
                                           [](const auto& entry) { return entry.second.texture != nullptr; }));
}

void SdlCopies::evictUnused() {
  dropStretchedUnusedFor(kStretchedKeepFrames);
  std::erase_if(turnsAsked_, [&](const auto& asked) { return canvas_.frame - asked.second > kAskedKeepFrames; });
}

void SdlCopies::dropStretchedNotDrawnNow() { dropStretchedUnusedFor(0); }

void SdlCopies::dropStretchedUnusedFor(uint64_t frames) {
  std::erase_if(stretched_, [&](const auto& entry) {
    bool old = canvas_.frame - entry.second.lastFrame > frames;
    if (old && entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return old;
  });
}

// From its turned copy, or else turned in the scratch on the same pixels, on whole pixels.
bool SdlCopies::drawTurned(int picture, const SDL_FRect& dst, SDL_FPoint centre, float degrees, int flip, Color c) {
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
  SDL_RenderCopy(canvas_.renderer, from, &area, &r);
  return true;
}

// A turn not kept is turned into the scratch texture's corner and copied from there: a
// copy's pixels, where blending it straight in would take SDL's slowest path.
SDL_Texture* SdlCopies::scratchTurn(int picture, int width, int height, int degrees, int flip, const TurnedBox& box) {
  int w = 0, h = 0;
  if (!scratch_ || SDL_QueryTexture(scratch_, nullptr, nullptr, &w, &h) != 0 || w < box.width || h < box.height) {
    // Grown in steps, so a few sizes settle it.
    constexpr int kStep = 64;
    w = (std::max(w, box.width) + kStep - 1) / kStep * kStep, h = (std::max(h, box.height) + kStep - 1) / kStep * kStep;
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(canvas_.renderer, canvas_.pictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch_) return nullptr;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  }
  canvas_.drawInto(scratch_, {0, 0, box.width, box.height}, pictures_[picture].texture,
           [&] { drawTurnedPicture(picture, width, height, degrees, flip, box); });
  return scratch_;
}

// A box that holds the picture turned, with a pixel to spare on each side.
SdlCopies::TurnedBox SdlCopies::turnedBox(int width, int height, int degrees) {
  float rad = static_cast<float>(degrees) * 3.14159265f / 180.0f;
  float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  float fw = static_cast<float>(width), fh = static_cast<float>(height);
  return {static_cast<int>(std::ceil(fw * c + fh * s)) + 2, static_cast<int>(std::ceil(fw * s + fh * c)) + 2};
}

bool SdlCopies::TurnedBox::fits() const { return static_cast<size_t>(width) * height * 4 <= kTurnedBudgetBytes / 4; }

SDL_FRect SdlCopies::TurnedBox::inner(int w, int h) const {
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  return {(static_cast<float>(width) - fw) * 0.5f, (static_cast<float>(height) - fh) * 0.5f, fw, fh};
}

// The turned copy; none for a turn not also asked for in the frame before (what tumbles
// passes each degree in a frame), or where none could be made.
const SdlCopies::Turned* SdlCopies::turnedCopy(int picture, int width, int height, int degrees, int flip,
                                               const TurnedBox& box) {
  uint64_t key = static_cast<uint64_t>(picture) << 35 | static_cast<uint64_t>(width) << 23 |
                 static_cast<uint64_t>(height) << 11 | static_cast<uint64_t>(degrees) << 2 |
                 static_cast<uint64_t>(flip);
  auto it = turned_.find(key);
  if (it == turned_.end()) {
    auto [asked, first] = turnsAsked_.try_emplace(key, canvas_.frame);
    bool held = !first && asked->second + 1 == canvas_.frame;
    asked->second = canvas_.frame;
    if (!held) return nullptr;
    turnsAsked_.erase(asked);
    Turned made = makeTurned(picture, width, height, degrees, flip, box);
    if (!made.texture) return nullptr;
    it = turned_.emplace(key, made).first;
    turnedBytes_ += static_cast<size_t>(made.width) * made.height * 4;
  }
  it->second.lastUse = ++turnedUses_;
  while (turnedBytes_ > kTurnedBudgetBytes && turned_.size() > 1) dropLeastUsedTurned();
  return &it->second;
}

SdlCopies::Turned SdlCopies::makeTurned(int picture, int width, int height, int degrees, int flip,
                                        const TurnedBox& box) {
  SDL_Texture* t = copyOf(pictures_[picture].texture, box.width, box.height,
                          [&] { drawTurnedPicture(picture, width, height, degrees, flip, box); });
  return {t, box.width, box.height, 0};
}

// Two textured triangles about the turned box's middle, its corner at the target's; the
// picture's own pixels, untinted.
void SdlCopies::drawTurnedPicture(int picture, int width, int height, int degrees, int flip, const TurnedBox& box) {
  SDL_FRect inner = box.inner(width, height);
  canvas_.quad(pictures_[picture].texture,
               turnedCorners(inner, {inner.w * 0.5f, inner.h * 0.5f}, static_cast<float>(degrees)), flip,
               {1, 1, 1, 1});
}

void SdlCopies::dropLeastUsedTurned() {
  auto oldest = std::min_element(turned_.begin(), turned_.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  turnedBytes_ -= static_cast<size_t>(oldest->second.width) * oldest->second.height * 4;
  SDL_DestroyTexture(oldest->second.texture);
  turned_.erase(oldest);
}

// Between whole pixels, so the size drawn is the size stretched to, and a picture
// stretched as it is drawn lands where its stretched copy will.
void SdlCopies::drawStretched(int picture, const SDL_FRect& dst, Color c, bool settled) {
  SDL_Rect r = nearestPixels({{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}});
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Texture* t = stretchedTo(picture, r.w, r.h, settled);
  tint(t ? t : pictures_[picture].texture, c);
  if (t) SDL_RenderCopy(canvas_.renderer, t, nullptr, &r);
  else
    canvas_.copyShown(pictures_[picture].texture, {static_cast<float>(r.x), static_cast<float>(r.y),
                                                   static_cast<float>(r.w), static_cast<float>(r.h)});
}

// The picture at width × height pixels, filtered as the picture is: itself at its own
// size, else stretched once into a texture of its own; null where it is not (yet).
SDL_Texture* SdlCopies::stretchedTo(int picture, int width, int height, bool settled) {
  SDL_Texture* source = pictures_[picture].texture;
  int w = 0, h = 0;
  SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
  if (w == width && h == height) return source;
  // A copy larger than the output holds much that is not shown at once. A backdrop a
  // little larger keeps one, as it is drawn again each time the layer is rebuilt; not
  // one magnified a whole number of times (a map's strip), whose parts stretch to the
  // very pixels the copy would hold.
  Vec2 out = canvas_.outputSize();
  float copy = static_cast<float>(width) * static_cast<float>(height), shown = out.x * out.y;
  bool wholeZoom = width % w == 0 && height % h == 0;
  if (copy > (wholeZoom ? 1 : kLargestCopyShare) * shown) return nullptr;
  uint64_t key = static_cast<uint64_t>(picture) << 40 | static_cast<uint64_t>(width) << 20 | static_cast<uint64_t>(height);
  auto it = stretched_.find(key);
  if (it != stretched_.end() && it->second.texture) {
    it->second.lastFrame = canvas_.frame;
    return it->second.texture;
  }
  if (!settled && (it == stretched_.end() || it->second.lastFrame == canvas_.frame)) {
    stretched_.insert_or_assign(key, Stretched{nullptr, canvas_.frame});
    return nullptr;
  }
  if (it != stretched_.end()) stretched_.erase(it);
  SDL_Texture* t = copyOf(source, width, height, [&] {
    tint(source, {1, 1, 1, 1});
    SDL_RenderCopy(canvas_.renderer, source, nullptr, nullptr);
  });
  if (t) stretched_.emplace(key, Stretched{t, canvas_.frame});
  return t;
}

// A new texture of width × height with what draw puts there from source, as the
// canvas's drawInto does; null where none can be made.
template <class Draw>
SDL_Texture* SdlCopies::copyOf(SDL_Texture* source, int width, int height, Draw draw) {
  SDL_Texture* t = SDL_CreateTexture(canvas_.renderer, canvas_.pictureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) return nullptr;
  canvas_.drawInto(t, {0, 0, width, height}, source, draw);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace bh
