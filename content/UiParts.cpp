/*
 * Attaches image and text components to objects the caller already made, copying placement and
 * style into them. Each add function returns the new component, so the caller can go on adjusting
 * it.
 */
#include "content/UiParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

FontFiles gameFonts(const std::string& assetRoot) {
  FontFiles fonts;
  fonts.display = Resources(assetRoot).filePath(kDisplayFontFile);
  return fonts;
}

UiImage* addUiImage(GameObject* o, const Sprite& sprite, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto* img = o->addComponent<UiImage>();
  img->sprite = sprite;
  img->anchor = anchor;
  img->offset = offset;
  img->size = size;
  return img;
}

void fitLine(UiText& text, float width) {
  text.width = width;
  text.fit = true;
}

UiText* addUiText(GameObject* o, const std::string& text, Vec2 anchor, Vec2 offset,
                  const UiTextStyle& style) {
  auto* t = o->addComponent<UiText>();
  t->text = text;
  t->anchor = anchor;
  t->offset = offset;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->align = style.align;
  t->bold = style.bold;
  // With fitWidth at zero or below, the text keeps the component's own width and fit settings;
  // fitLine can still be called on it later.
  if (style.fitWidth > 0) fitLine(*t, style.fitWidth);
  return t;
}

}  // namespace bh::content
