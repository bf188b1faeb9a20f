/*
 * Builds the ads' on-screen parts from engine UI objects and simulates their loading with timed
 * sequences. Art functions paint the chrome images, addImage(), addText() and makeButton() turn
 * them into objects under one root, and buildBannerStrip() and showCard() lay out a banner or a
 * card from the network's creative. A press reaches AdCloseButton::press() through its own
 * update(), through onTap() or, on a card, through the grabbed pointer, so closing actions are
 * written to run once. BannerDisplay keeps the loaded and visible flags and rebuilds or removes
 * its strip whenever one is set.
 */
#include "platform/ads/AdNetwork.h"

#include <array>
#include <memory>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh {

/// A UI image that runs an action when the primary touch presses on it (or when the
/// simulator taps its object). A closing action runs at most once.
class AdCloseButton : public Component {
 public:
  Ref<UiImage> image;
  std::function<void()> onPress;
  bool once = true;

  void update() override;
  void onTap() override { press(); }
  /// The screen point (logical pixels) lies on the button.
  bool covers(Vec2 screen) const;
  void press() {
    // The action leaves onPress before it runs, because running it may clear onPress, as hide()
    // does through removeStrip(), or destroy the button. The local object keeps it alive until it
    // returns. The explicit nullptr is needed since a moved-from std::function has no guaranteed
    // state; a second press then finds nothing to call.
    std::function<void()> fn = once ? std::move(onPress) : onPress;
    if (once) onPress = nullptr;
    if (fn) fn();
  }
};

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kInk = hexColor(0x2b2b52);
constexpr Color kSoftInk = hexColor(0x5a5a80);
constexpr Color kWhite = hexColor(0xffffff);

// Covers the whole screen whatever its shape.
class ScreenCover : public UiImage {
 public:
  void emit(DrawList& list) const override {
    size_t before = list.items.size();
    UiImage::emit(list);
    // The base may add no item, and back() would then be missing or belong to something drawn
    // earlier, so the resize is skipped.
    if (list.items.size() == before) return;
    DrawItem& item = list.items.back();
    item.position = engine().screenSize() * 0.5f;
    item.size = engine().screenSize();
  }
};

// ---------------------------------------------------------------- chrome art

Image roundedPanel(int w, int h, float radius, const Fill& fill, Color border) {
  Image img(w, h);
  // The border is a full-size shape in its own colour, with the fill painted over it from 2 pixels
  // in; the fill's radius shrinks by the same 2.
  img.fillRoundedRect({0, 0}, {float(w), float(h)}, radius, border);
  img.fillRoundedRect({2, 2}, {float(w) - 2, float(h) - 2}, radius - 2, fill);
  return img;
}

// Painted on the first call and kept, like the other art here, while chrome() asks for a texture
// at each use. At 230 by 360 it is half of kAdCardSize, so the card draws it at twice its size.
const Image& cardPanelArt() {
  static const Image img = roundedPanel(
      230, 360, 16,
      Fill::linear({0, 0}, {0, 360}, {{0, hexColor(0xffffff)}, {1, hexColor(0xf1f0fa)}}),
      hexColor(0xd6d3ea));
  return img;
}

const Image& bannerPanelArt() {
  static const Image img = roundedPanel(
      240, 38, 6, Fill::linear({0, 0}, {0, 38}, {{0, hexColor(0xffffff)}, {1, hexColor(0xe9e7f6)}}),
      hexColor(0xc9c5e2));
  return img;
}

const Image& pillArt() {
  static const Image img = roundedPanel(
      140, 38, 19,
      Fill::linear({0, 0}, {0, 38}, {{0, hexColor(0x5ad66f)}, {1, hexColor(0x24a244)}}),
      hexColor(0x1c7f36));
  return img;
}

const Image& badgeArt() {
  static const Image img = roundedPanel(68, 34, 8, hexColor(0xf7bb1a), hexColor(0xc88a00));
  return img;
}

const Image& closeArt() {
  static const Image img = [] {
    Image i(64, 64);
    i.fillCircle({32, 32}, 31, hexColor(0x23233a, 0.88f));
    i.ring({32, 32}, 28.5f, 3, hexColor(0xffffff, 0.9f));
    i.line({22, 22}, {42, 42}, 5, kWhite);
    i.line({42, 22}, {22, 42}, 5, kWhite);
    return i;
  }();
  return img;
}

const Image& whiteArt() {
  static const Image img = [] {
    Image i(4, 4);
    i.clear(kWhite);
    return i;
  }();
  return img;
}

Sprite chrome(Engine& e, const Image& art) {
  Sprite s;
  s.texture = e.renderer().createTexture(art);
  return s;
}

// ---------------------------------------------------------------- building blocks

template <class T = UiImage>
T* addImage(GameObject& parent, const char* name, Sprite sprite, Vec2 anchor, Vec2 offset,
            Vec2 size, Color color = {}) {
  GameObject* o = parent.engine().createObject(name, &parent);
  T* img = o->addComponent<T>();
  img->sprite = sprite;
  img->anchor = anchor;
  img->offset = offset;
  img->size = size;
  img->color = color;
  // Every part of an ad takes the presses on it.
  img->takesTaps = true;
  return img;
}

struct TextStyle {
  float fontSize;
  Color color;
  bool bold = false;
  TextAlignment::Align align = TextAlignment::Center;
  /// Set smaller where the text is wider (the creative's texts come from settings).
  float fitWidth = 0;
};

void addText(GameObject& parent, const char* name, std::string text, Vec2 anchor, Vec2 offset,
             const TextStyle& style) {
  if (text.empty()) return;
  GameObject* o = parent.engine().createObject(name, &parent);
  auto* t = o->addComponent<UiText>();
  t->text = std::move(text);
  t->anchor = anchor;
  t->offset = offset;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->bold = style.bold;
  t->align = style.align;
  if (style.fitWidth > 0) {
    t->width = style.fitWidth;
    t->fit = true;
  }
}

AdCloseButton* makeButton(UiImage& image, std::function<void()> onPress) {
  auto* b = image.gameObject()->addComponent<AdCloseButton>();
  b->image = &image;
  b->onPress = std::move(onPress);
  return b;
}

// The creative's picture, or a plain tinted panel when the network has none.
Sprite pictureOr(Engine& e, const Sprite& picture) {
  return picture ? picture : chrome(e, whiteArt());
}

struct BannerParts {
  GameObject* root = nullptr;
  AdCloseButton* close = nullptr;
};

BannerParts buildBannerStrip(AdNetwork& network, std::function<void()> onClose) {
  Engine& e = network.engine();
  const AdCreative& c = network.creative;
  GameObject* root = e.createObject("AdBanner", network.gameObject());
  const float mid = kStandardBannerSize.y * 0.5f, half = kStandardBannerSize.x * 0.5f;
  addImage(*root, "AdBannerPanel", chrome(e, bannerPanelArt()), kBottom, {0, mid},
           kStandardBannerSize);
  addImage(*root, "AdBannerIcon", pictureOr(e, c.icon), kBottom, {-half + 38, mid}, {60, 60},
           c.icon ? kWhite : hexColor(0xb9b6d6));
  // The texts end before the action's pill.
  const float room = kStandardBannerSize.x - 78 - 160;
  // room is 480 - 78 - 160 = 242. A line starting 78 from the left edge thus ends by 320, while
  // the pill, 120 wide and centred 92 from the right edge, begins at 480 - 92 - 60 = 328.
  addText(*root, "AdBannerHeadline", c.headline, kBottom, {-half + 78, mid + 12},
          {22, kInk, true, TextAlignment::Left, room});
  addText(*root, "AdBannerBody", c.body, kBottom, {-half + 78, mid - 13},
          {16, kSoftInk, false, TextAlignment::Left, room});
  UiImage* action = addImage(*root, "AdAction", chrome(e, pillArt()), kBottom, {half - 92, mid}, {120, 44});
  Ref<AdNetwork> owner(&network);
  // With once turned off, press() copies the action instead of moving it out, so the link can be
  // opened again while the strip stays.
  makeButton(*action, [owner] {
    if (owner) owner->openLink();
  })->once = false;
  addText(*root, "AdBannerActionText", c.callToAction, kBottom, {half - 92, mid},
          {20, kWhite, true});
  addImage(*root, "AdBannerBadge", chrome(e, badgeArt()), kBottom,
           {-half + 17, kStandardBannerSize.y - 9}, {34, 18});
  addText(*root, "AdBannerBadgeText", "Ad", kBottom, {-half + 17, kStandardBannerSize.y - 9},
          {12, kInk, true});
  UiImage* close = addImage(*root, "BannerClose", chrome(e, closeArt()), kBottom,
                            {half - 14, kStandardBannerSize.y - 14}, {28, 28});
  return {root, makeButton(*close, std::move(onClose))};
}

}  // namespace

bool AdCloseButton::covers(Vec2 screen) const { return image && image->placement().rect.contains(screen); }

void AdCloseButton::update() {
  const Input& in = engine().input();
  if (in.pressedThisFrame() && covers(in.pointer())) press();
}

// ---------------------------------------------------------------- AdNetwork

Sequence AdNetwork::callAfter(float seconds, std::function<void()> fn) {
  // fn is taken by value so that it lives in the coroutine's frame during the wait; a reference
  // could outlive the caller's function object.
  co_await waitSeconds(seconds);
  fn();
}

void AdNetwork::requestFill(std::function<void(bool)> done) {
  // The delay is fixed when the request is made, but noFill is read only when the wait is over, so
  // a change in between decides the result.
  startSequence(callAfter(options.fillDelaySeconds,
                          [this, done = std::move(done)] { done(!options.noFill); }));
}

void AdNetwork::nextFrameCall(std::function<void()> fn) {
  startSequence(callAfter(0, std::move(fn)));
}

void AdNetwork::openLink() {
  if (creative.link.empty()) {
    engine().log("ads: the ad \"" + creative.headline + "\" has no link to open");
    return;
  }
  engine().application().openURL(creative.link);
}

GameObject* AdNetwork::showCard(const std::string& label, std::function<void()> onClosed) {
  Engine& e = engine();
  GameObject* root = e.createObject("AdCard", gameObject());
  // Each button gets its own copy of this closure, so the shared pointer gives both the same
  // onClosed, and the card's state decides who is first: once it is gone or being destroyed, later
  // calls return. The card is destroyed before onClosed runs, so a callback that opens another
  // card finds this one already on its way out.
  auto closeOnce = [card = Ref<GameObject>(root),
                    closed = std::make_shared<std::function<void()>>(std::move(onClosed))] {
    GameObject* c = card.get();
    if (!c || c->destroying()) return;
    c->engine().destroy(c);
    if (*closed) (*closed)();
  };
  const float top = kAdCardSize.y * 0.5f, side = kAdCardSize.x * 0.5f;
  addImage<ScreenCover>(*root, "AdBackdrop", chrome(e, whiteArt()), kCentre, {}, {},
                        hexColor(0x0b0b1a, 0.72f));
  addImage(*root, "AdCardPanel", chrome(e, cardPanelArt()), kCentre, {}, kAdCardSize);
  addImage(*root, "AdCardPicture", pictureOr(e, creative.picture), kCentre, {0, 125}, {420, 420},
           creative.picture ? kWhite : hexColor(0xd9d6ee));
  const float room = kAdCardSize.x - 40;
  addText(*root, "AdCardHeadline", creative.headline, kCentre, {0, -130}, {40, kInk, true, TextAlignment::Center, room});
  addText(*root, "AdCardBody", creative.body, kCentre, {0, -182}, {24, kSoftInk, false, TextAlignment::Center, room});
  UiImage* action = addImage(*root, "AdAction", chrome(e, pillArt()), kCentre, {0, -272}, {280, 76});
  std::array<Ref<AdCloseButton>, 2> buttons{makeButton(*action, [this, closeOnce] {
    openLink();
    closeOnce();
  })};
  addText(*root, "AdCardActionText", creative.callToAction, kCentre, {0, -272}, {32, kWhite, true});
  addImage(*root, "AdCardBadge", chrome(e, badgeArt()), kCentre, {-side + 50, top - 31}, {76, 34});
  addText(*root, "AdCardBadgeText", label, kCentre, {-side + 50, top - 31}, {20, kInk, true});
  UiImage* close =
      addImage(*root, "AdClose", chrome(e, closeArt()), kCentre, {side - 46, top - 46}, {60, 60});
  buttons[1] = makeButton(*close, closeOnce);
  // The card takes every press: only its buttons act, nothing behind it hears one.
  e.grabPointer(*root, [buttons](Vec2 at) {
    for (const Ref<AdCloseButton>& b : buttons)
      if (b && b->covers(at)) {
        b->press();
        return;
      }
  });
  return root;
}

// ---------------------------------------------------------------- BannerDisplay

BannerDisplay::~BannerDisplay() { removeStrip(); }

void BannerDisplay::setLoaded(AdNetwork& network, bool loaded) {
  loaded_ = loaded;
  rebuild(network);
}

void BannerDisplay::show(AdNetwork& network) {
  visible_ = true;
  rebuild(network);
}

void BannerDisplay::hide() {
  visible_ = false;
  removeStrip();
}

void BannerDisplay::rebuild(AdNetwork& network) {
  // Removing first, even when nothing changed, is what lets show() bring a visible strip to the
  // front: the new objects are created last. It also keeps a second strip from appearing beside
  // the old one.
  removeStrip();
  if (!loaded_ || !visible_) return;
  BannerParts parts = buildBannerStrip(network, [this] { hide(); });
  strip_ = parts.root;
  closeButton_ = parts.close;
}

void BannerDisplay::removeStrip() {
  // The close action holds a plain pointer to this display, and the destructor also comes through
  // here. Clearing it first keeps a button that still exists while its object is being destroyed
  // from calling a display that is gone.
  if (AdCloseButton* b = closeButton_.get()) b->onPress = nullptr;
  if (GameObject* s = strip_.get()) s->engine().destroy(s);
  // Cleared at once so that onScreen() turns false without waiting for the object's destruction.
  strip_ = {};
  closeButton_ = {};
}

}  // namespace bh
