#pragma once
#include <string_view>

#include "platform/render/Image.h"

namespace bh::content {

/// Colours of a word of bubble lettering.
struct LetterColours {
  Color top, middle, bottom;  // the fill's gradient, top of the letters down
  Color outline;
};

/// A word in bold, rounded, outlined lettering with a gloss and a drop shadow, letters
/// bouncing a little up and down; capPx is the capital height in pixels. Knows the
/// letters of the game's words (B G H N P a b c e f h i l r t u y !) and the space; others are gaps.
Image drawLettering(std::string_view word, const LetterColours& colours, float capPx);

}  // namespace bh::content
