/*
 * Builds the parts of panels and HUD buttons as engine objects with their components, and leaves
 * wiring and showing them to the caller. Pictures and button faces go through picture, which turns
 * a painted image into a sprite and sizes the element, while text goes through label, which can
 * pair it with a shadow that copies it in lateUpdate. The animator and star helpers add to an
 * object that already exists, and onClick joins a function to a finished button.
 */
#include "content/PanelParts.h"

#include <utility>

#include "art/anim/KeyedClip.h"
#include "art/anim/LevelAnimations.h"
#include "feel/PanelPace.h"
#include "level/StarChallenge.h"
#include "panels/PopView.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Art is drawn at twice the reference size, so it stays sharp on a large window.
constexpr float kArtScale = 2;
// The backdrop reaches past the view at any window shape.
constexpr Vec2 kBackdropSize{2400, 2400};
const Color kShadowColour = hexColor(0x1a0b3a, 0.75f);

// Adding a half before the cast rounds to the nearest whole pixel: 50.3 becomes 100.6, then 101.1,
// and so 101. This holds for sizes of zero or more, as the cast cuts towards zero.
int px(float referencePixels) { return static_cast<int>(referencePixels * kArtScale + 0.5f); }

// The 1 by 1 size is nominal: panelRoot and picture set the drawn size on the UiImage.
Sprite spriteOf(Engine& e, const Image& img) { return e.renderer().makeSprite(img, {1, 1}); }

/// Draws its text a little below the text it follows, in the shadow colour: a dark rim
/// that keeps the lettering legible over any picture. Made before the text, so it is
/// drawn under it.
class TextShadow : public Component {
 public:
  Ref<UiText> source;
  Vec2 drop;

  // The shadow is a sibling of its text, not a child, so hiding the text alone would leave the
  // shadow on screen. It therefore empties itself when the source is gone or inactive, and fills
  // again once the source is back.
  void lateUpdate() override {
    auto* own = gameObject()->getComponent<UiText>();
    if (!own) return;
    if (!source || !source->isActiveAndEnabled()) {
      own->text.clear();
      return;
    }
    own->text = source->text;
    own->fontSize = source->fontSize;
    own->width = source->width;
    own->align = source->align;
    own->setAnchoredPosition(source->anchoredPosition() + drop);
    // Only the opacity follows the source, so a text faded to 0.5 has a shadow at 0.75 * 0.5 =
    // 0.375 and both fade out together.
    own->color.a = kShadowColour.a * source->color.a;
  }
};

}  // namespace

float pillFaceLift(Vec2 size) { return size.y * 0.05f; }

UiImage* panelRoot(Engine& e, const char* name) {
  GameObject* o = e.createObject(name);
  auto* backdrop = o->addComponent<UiImage>();
  backdrop->sprite = spriteOf(e, drawBackdrop());
  backdrop->size = kBackdropSize;
  backdrop->takesTaps = true;
  o->setActive(false);
  return backdrop;
}

UiElement* uiGroup(Engine& e, const char* name, GameObject* parent, Vec2 offset, Vec2 size) {
  auto* group = e.createObject(name, parent)->addComponent<UiElement>();
  group->offset = offset;
  group->size = size;
  return group;
}

UiImage* picture(Engine& e, const char* name, GameObject* parent, const Image& img, Vec2 offset, Vec2 size) {
  auto* image = e.createObject(name, parent)->addComponent<UiImage>();
  image->sprite = spriteOf(e, img);
  image->offset = offset;
  image->size = size;
  return image;
}

UiText* label(Engine& e, const char* name, GameObject* parent, const std::string& text, Vec2 offset,
              const Lettering& look) {
  // The shadow's text is made first, so it is drawn first, under the letters.
  UiText* shadow = look.shadow > 0 ? e.createObject(std::string(name) + "Shadow", parent)->addComponent<UiText>() : nullptr;
  auto* t = e.createObject(name, parent)->addComponent<UiText>();
  t->text = text;
  t->offset = offset;
  t->fontSize = look.size;
  t->color = look.color;
  t->bold = true;
  if (shadow) {
    shadow->bold = true;
    shadow->color = kShadowColour;
    auto* follow = shadow->gameObject()->addComponent<TextShadow>();
    follow->source = t;
    // With y up, the drop is negative: a shadow of 3 lies 3 reference pixels below the letters.
    follow->drop = {0, -look.shadow};
    // One copy is made at once, so a shadow whose text is already active has its wording and place
    // without waiting for the next lateUpdate.
    follow->lateUpdate();
  }
  return t;
}

UiButton* pillButton(Engine& e, const char* name, GameObject* parent, ButtonColour colour,
                     const std::string& text, Vec2 offset, Vec2 size) {
  // The face is painted for this very size, so its shape is not stretched: a 200 by 80 button gets
  // a 400 by 160 image.
  UiImage* face = picture(e, name, parent, drawPillButton(colour, px(size.x), px(size.y)), offset, size);
  face->takesTaps = true;
  // The lettering scales with the button's height: at 100 high, the font is 42 and sits 5 above
  // the middle.
  if (!text.empty()) label(e, "Label", face->gameObject(), text, {0, pillFaceLift(size)}, {.size = size.y * 0.42f});
  return face->gameObject()->addComponent<UiButton>();
}

UiButton* roundButton(Engine& e, const char* name, GameObject* parent, PanelIcon icon, ButtonColour colour,
                      Vec2 offset, float size) {
  UiImage* face = picture(e, name, parent, drawRoundButton(icon, colour, px(size)), offset, {size, size});
  face->takesTaps = true;
  auto* button = face->gameObject()->addComponent<UiButton>();
  // The pressed look is a second image painted now at the same pixel size, so it fits the same
  // face.
  button->pressedSprite = spriteOf(e, drawRoundButton(icon, colour, px(size), true));
  return button;
}

Sprite switchSprite(Engine& e, PanelIcon icon, ButtonColour colour, float size, bool on) {
  return spriteOf(e, drawSwitch(icon, colour, px(size), on));
}

void addPanelAnimator(GameObject* panel) {
  AnimationRef popIn = keyedClip("panelPopIn", 0.3f,
                                 {{0, {}, {0.6f, 0.6f}, 0, 0},
                                  {0.18f, {}, {1.06f, 1.06f}, 0, 1, -1, Ease::Out},
                                  {0.3f, {}, {1, 1}, 0, 1}});
  // The panel swells to 1.05 before it shrinks to 0.4. The finishGoneView event sits at 0.28 s,
  // the clip's very end, so a change to the length must move the event too, or the panel would
  // finish closing at the wrong moment.
  AnimationRef gone = keyedClip("panelGone", 0.28f,
                                {{0, {}, {1, 1}, 0, 1},
                                 {0.1f, {}, {1.05f, 1.05f}, 0, 1},
                                 {0.28f, {}, {0.4f, 0.4f}, 0, 0, -1, Ease::In}},
                                {}, {{0.28f, "finishGoneView"}});
  // The pace hands the animator its clips as each showing begins.
  paceWithComfort(panel, std::move(popIn), std::move(gone));
  panel->addComponent<UiAnimator>();
}

void makeSelfHiding(GameObject* notice) {
  // A notice that already has an element keeps its own size; only a bare object gets one, as large
  // as the UI reference.
  if (!notice->getComponent<UiElement>()) notice->addComponent<UiElement>()->size = kUiReference;
  notice->addComponent<UiAnimator>()->addState(
      "Gone", keyedClip("noticeGone", 0.4f, {{0, {}, {1, 1}, 0, 1}, {0.4f, {0, 0.05f}, {0.9f, 0.9f}, 0, 0, -1, Ease::In}}));
  notice->addComponent<PopView>();
}

StarChallenge* addStarChallenge(GameObject* o, const StarAnims& clips) {
  o->addComponent<SkeletonAnimation>();
  auto* star = o->addComponent<StarChallenge>();
  star->onSp = clips.onSp;
  star->offSp = clips.offSp;
  star->runningSp = clips.runningSp;
  return star;
}

// Nothing checks fn or what it captures at the click: an empty function would throw, and a
// captured object must still exist. bindTap covers the second case by testing a Ref to its
// component first.
void onClick(UiButton* button, std::function<void()> fn) {
  button->onClick.connect(*button, [fn = std::move(fn)] { fn(); });
}

}  // namespace bh::content
