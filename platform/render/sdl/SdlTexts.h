#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FontFiles.h"

namespace bh {

struct SdlCanvas;

/// Lines of text set once through SDL_ttf and kept as textures while they are drawn.
class SdlTexts {
 public:
  // One face of one font at one size, with the outline it is stroked with (pixels; 0 for none).
  struct FontFace {
    TextFont font = TextFont::Text;
    bool bold = false;
    int px = 0;
    int outline = 0;
    bool operator==(const FontFace&) const = default;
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
    void release() const;
  };
  using LogFn = std::function<void(const std::string&)>;
  // Text is set between these sizes, pixels: smaller is unreadable, larger is no text.
  static constexpr int kSmallestPx = 2, kLargestPx = 512;

  SdlTexts(const SdlCanvas& canvas, FontFiles files, LogFn log)
      : canvas_(canvas), files_(std::move(files)), log_(std::move(log)) {}
  SdlTexts(const SdlTexts&) = delete;
  SdlTexts& operator=(const SdlTexts&) = delete;
  ~SdlTexts();

  /// The line in the item's face at px pixels, set smaller until it is no wider than box
  /// pixels (0: any width); null where it cannot be set.
  const Text* fitted(std::string_view s, const DrawItem& item, int px, float box);
  /// Frees the lines not drawn for a while.
  void evictUnused();

 private:
  struct Font {
    FontFace face;
    TTF_Font* font;
  };
  TTF_Font* font(const FontFace& face);
  TTF_Font* openFont(const FontFace& face);
  const Text* text(std::string_view s, const FontFace& face);
  Text render(std::string s, const FontFace& face);

  const SdlCanvas& canvas_;
  FontFiles files_;
  LogFn log_;
  bool fontsMissing_ = false, displayMissing_ = false;
  std::vector<Font> fonts_;
  std::unordered_map<uint64_t, Text> texts_;
};

}  // namespace bh
