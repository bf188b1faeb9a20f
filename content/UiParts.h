#pragma once
// Builders for the screen-space pieces the scenes share.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontFiles.h"
#include "platform/render/Sprite.h"

namespace bh {
class Engine;
class GameObject;
class UiImage;
class UiText;
}

namespace bh::content {

/// The display font under the asset root (with its licence beside it).
inline constexpr const char* kDisplayFontFile = "fonts/Fredoka-SemiBold.ttf";
/// The game's fonts, the display font from the asset folder at assetRoot.
FontFiles gameFonts(const std::string& assetRoot);

struct UiTextStyle {
  float fontSize = 28;
  Color color{1, 1, 1, 1};
  TextAlignment::Align align = TextAlignment::Center;
  bool bold = true;
  /// A box the text fits on one line, reference pixels: its font shrinks until it does (0: none).
  float fitWidth = 0;
};

/// Keeps a text that can grow (a level number, a wallet) on one line no wider than width
/// reference pixels: its font shrinks until it fits.
void fitLine(UiText& text, float width);

/// A UiImage on the object, anchored (0..1 of the view) and offset and sized in reference pixels.
UiImage* addUiImage(GameObject* o, const Sprite& sprite, Vec2 anchor, Vec2 offset, Vec2 size);
/// A UiText on the object, anchored like addUiImage.
UiText* addUiText(GameObject* o, const std::string& text, Vec2 anchor, Vec2 offset,
                  const UiTextStyle& style);

}  // namespace bh::content
