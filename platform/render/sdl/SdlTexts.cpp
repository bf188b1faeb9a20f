/*
 * Turns strings into white textures, which can be tinted when drawn, and caches them by text and
 * face. A request goes through fitted, which picks a size, to text, which looks in the cache and
 * calls render on a miss; render takes its fonts from a second cache that lives as long as the
 * object. Each lookup stamps the entry with the canvas's frame number, and evictUnused frees
 * entries by that stamp.
 */
#include "platform/render/sdl/SdlTexts.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextRenderer.h"
#include "platform/render/sdl/SdlCanvas.h"

namespace bh {

namespace {
// Lines unused for this many frames are freed.
constexpr uint64_t kKeepFrames = 120;

// FNV-style hash over the face, then the bytes of the text. Size and bold share one word: 24 px
// bold gives 24 * 2 + 1 = 49. Different lines may still collide, so text() compares the full text
// and face too.
uint64_t textKey(std::string_view text, const SdlTexts::FontFace& face) {
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(face.px) << 1 | face.bold);
  h = (h ^ (static_cast<uint64_t>(face.outline) << 2 | static_cast<uint64_t>(face.font))) * 1099511628211ull;
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// The look's outline is a fraction of the size: 0.05 at 24 px is 1.2, so 1 pixel. A positive
// outline never rounds away: 0.01 at 24 px gives 0, raised to 1.
int outlinePixels(const TextLook& look, int px) {
  return look.outline > 0 ? std::max(1, static_cast<int>(std::lround(look.outline * static_cast<float>(px)))) : 0;
}
}  // namespace

// The pointers are not cleared, so an entry must be dropped or overwritten after this, never
// released twice.
void SdlTexts::Text::release() const {
  if (fill) SDL_DestroyTexture(fill);
  if (silhouette) SDL_DestroyTexture(silhouette);
}

SdlTexts::~SdlTexts() {
  for (auto& [key, t] : texts_) t.release();
  for (Font& f : fonts_) TTF_CloseFont(f.font);
}

// The outline is a setting of the opened font, so each outline width gets its own handle instead
// of changing a shared one.
TTF_Font* SdlTexts::font(const FontFace& face) {
  for (Font& f : fonts_)
    if (f.face == face) return f.font;
  TTF_Font* opened = openFont(face);
  if (!opened) return nullptr;
  TTF_SetFontOutline(opened, face.outline);
  fonts_.push_back({face, opened});
  return opened;
}

// A failed open sets a flag, so it is logged once and not tried again. Display falls back to the
// bold file, whatever face.bold says.
TTF_Font* SdlTexts::openFont(const FontFace& face) {
  if (face.font == TextFont::Display && !files_.display.empty() && !displayMissing_) {
    if (TTF_Font* f = TTF_OpenFont(files_.display.c_str(), face.px)) return f;
    displayMissing_ = true;
    log_("render: cannot open the display font " + files_.display +
         " (is the game's assets folder complete?); titles use the bold text font");
  }
  if (fontsMissing_) return nullptr;
  bool bold = face.bold || face.font == TextFont::Display;
  const std::string& path = bold ? files_.bold : files_.regular;
  TTF_Font* f = TTF_OpenFont(path.c_str(), face.px);
  if (!f) {
    fontsMissing_ = true;
    log_("render: cannot open the font " + path + " (install the package fonts-dejavu-core); text is not drawn");
  }
  return f;
}

// On failure the result has no fill, or no silhouette where an outline was asked for; text()
// checks for both.
SdlTexts::Text SdlTexts::render(std::string s, const FontFace& face) {
  Text t{std::move(s), face};
  TTF_Font* plain = font({face.font, face.bold, face.px, 0});
  TTF_Font* stroked = face.outline > 0 ? font(face) : nullptr;
  if (!plain || (face.outline > 0 && !stroked)) return t;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* letters = TTF_RenderUTF8_Blended(plain, t.text.c_str(), white);
  if (!letters) return t;
  t.width = letters->w, t.height = letters->h, t.ascent = TTF_FontAscent(plain);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // The top of an H above the baseline is the capital height; without that glyph's metrics it is
  // estimated from the size.
  t.capHeight = TTF_GlyphMetrics32(plain, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0
                    ? maxY
                    : static_cast<int>(std::lround(face.px * kFontCapHeight));
  if (stroked) {
    // The stroke runs along both sides of each contour: the letters laid over it close
    // the inside, so the silhouette is solid.
    if (SDL_Surface* outline = TTF_RenderUTF8_Blended(stroked, t.text.c_str(), white)) {
      // Centres the letters in the larger stroked surface: 104 wide around 100 puts them 2 pixels
      // in.
      SDL_Rect at{(outline->w - letters->w) / 2, (outline->h - letters->h) / 2, letters->w, letters->h};
      SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(letters, nullptr, outline, &at);
      t.silhouette = SDL_CreateTextureFromSurface(canvas_.renderer, outline);
      SDL_FreeSurface(outline);
    }
  }
  t.fill = SDL_CreateTextureFromSurface(canvas_.renderer, letters);
  SDL_FreeSurface(letters);
  for (SDL_Texture* tex : {t.fill, t.silhouette})
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return t;
}

// The pointer holds until the entry is evicted or a colliding line replaces it. Failures are not
// cached, so the next call tries again.
const SdlTexts::Text* SdlTexts::text(std::string_view s, const FontFace& face) {
  uint64_t key = textKey(s, face);
  auto it = texts_.find(key);
  if (it != texts_.end() && it->second.text == s && it->second.face == face) {
    it->second.lastFrame = canvas_.frame;
    return &it->second;
  }
  Text entry = render(std::string(s), face);
  if (!entry.fill || (face.outline > 0 && !entry.silhouette)) {
    entry.release();
    return nullptr;
  }
  entry.lastFrame = canvas_.frame;
  if (it != texts_.end()) {
    it->second.release();
    it->second = std::move(entry);
    return &it->second;
  }
  return &texts_.emplace(key, std::move(entry)).first->second;
}

const SdlTexts::Text* SdlTexts::fitted(std::string_view s, const DrawItem& item, int px, float box) {
  auto faceAt = [&](int size) { return FontFace{item.look.font, item.bold, size, outlinePixels(item.look, size)}; };
  const Text* t = text(s, faceAt(px));
  // Hinting keeps widths from scaling exactly with the size: step down until it fits.
  while (t && box > 0 && static_cast<float>(t->fullWidth()) > box && px > kSmallestPx) {
    // Scales by the overshoot: 40 px at width 130 in a box of 100 gives 30. The cap of px - 1
    // makes every pass shrink, so the loop ends; at kSmallestPx the line is returned even if still
    // too wide.
    int shrunk = static_cast<int>(static_cast<float>(px) * box / static_cast<float>(t->fullWidth()));
    px = std::max(kSmallestPx, std::min(px - 1, shrunk));
    t = text(s, faceAt(px));
  }
  return t;
}

// A line last used exactly kKeepFrames ago stays; one frame more and it goes. Text has no
// destructor that frees textures, so they are released before the erase.
void SdlTexts::evictUnused() {
  std::erase_if(texts_, [&](const auto& entry) {
    bool old = canvas_.frame - entry.second.lastFrame > kKeepFrames;
    if (old) entry.second.release();
    return old;
  });
}

}  // namespace bh
