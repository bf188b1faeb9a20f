#include "art/paint/Palette.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "art/ArtData.h"
#include "platform/core/SettingsText.h"
#include "platform/render/Image.h"

namespace bh::content {

namespace {

bool hexDigits(std::string_view s) {
  return s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

const Palette& gamePalette() {
  static const Palette palette = [] {
    Palette p;
    std::string error;
    // The text is built in and a test parses it, so a broken one never ships; say so loudly
    // if it ever does, and let the colours asked for show magenta.
    if (!parsePalette(artDataText("palette.txt"), &p, &error))
      std::fprintf(stderr, "art: assets/art/palette.txt: %s\n", error.c_str());
    return p;
  }();
  return palette;
}

}  // namespace

bool parsePalette(std::string_view text, Palette* out, std::string* error) {
  auto colour = [out](std::string_view key, std::string_view value, std::string* problem) {
    if (value.size() != 7 || value[0] != '#' || !hexDigits(value.substr(1))) {
      *problem = std::string(key) + " is not #rrggbb";
      return false;
    }
    uint32_t rgb = static_cast<uint32_t>(std::strtoul(std::string(value.substr(1)).c_str(), nullptr, 16));
    (*out)[std::string(key)] = hexColor(rgb);
    return true;
  };
  return parseSettingsText(text, {}, colour, error);
}

Color paletteColour(std::string_view name) {
  const Palette& palette = gamePalette();
  auto it = palette.find(name);
  assert(it != palette.end() && "a colour the palette does not name");
  return it == palette.end() ? Color{1, 0, 1, 1} : it->second;
}

}  // namespace bh::content
