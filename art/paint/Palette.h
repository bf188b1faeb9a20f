#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bh::content {

using Palette = std::map<std::string, Color, std::less<>>;

/// Parses a palette's "name = #rrggbb" lines; false with the first problem in error
/// ("line 4: ball.red is not #rrggbb").
bool parsePalette(std::string_view text, Palette* out, std::string* error);

/// The named colour of assets/art/palette.txt ("ball.red"), opaque. A name the palette
/// lacks is a mistake in the code: it asserts, and shows magenta where asserts are off.
Color paletteColour(std::string_view name);

}  // namespace bh::content
