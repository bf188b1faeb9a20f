/*
 * Builds the level map as a tree of UI objects: a scrolling path of four stacked segments with
 * their level nodes, the avatar, the corner buttons, the confirm dialog and the welcome cloud.
 * buildMapScene makes the path first and passes it to the MapController; the later builders store
 * their parts in that controller and route taps back to its methods. Sprites and clips are painted
 * once per kind and shared by the nodes. Scenery beside the path waits in MapSides until a window
 * is wide enough to show it.
 */
#include "content/MapScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/anim/AnimArt.h"
#include "art/anim/KeyedClip.h"
#include "art/anim/LevelAnimations.h"
#include "art/paint/MapArt.h"
#include "art/paint/Palette.h"
#include "art/paint/PanelArt.h"
#include "art/paint/SceneArt.h"
#include "audio/SoundManager.h"
#include "content/ContentParts.h"
#include "content/SettingContent.h"
#include "content/StoreLinks.h"
#include "content/UiParts.h"
#include "level/StarChallenge.h"
#include "map/Avatar.h"
#include "map/Challenger.h"
#include "map/CloudWelcome.h"
#include "map/ConfirmLevel.h"
#include "map/MapController.h"
#include "map/ScrollAbleMap.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Map layout, reference pixels of the 540 × 960 view.
// The scroll view covers more than any window shows, landscape ones too; the content's
// zero height (where the unlock brings the newest node) sits at 40 % of the view's height.
constexpr Vec2 kScrollSize{2400, 1920};
// The welcome cloud's picture shows at twice its size, as wide as the window (in steps of
// its own, so few are painted).
constexpr float kCloudScale = 2, kCloudHeight = 1920, kCloudWidthStep = 60;
constexpr Vec2 kContentAnchor{0.5f, 0.4f};
constexpr Vec2 kBottomMiddle{0.5f, 0};
constexpr Vec2 kNodeSize{100, 100};
constexpr float kNodeNumberSize = 36;
constexpr Vec2 kNodeStarSize{32, 32};
// Offsets from the node's centre, left to right. The middle star hangs 9 lower, so the row follows
// the round lower rim; at -47 with a half size of 16 it reaches 13 below the node's 100 pixel box.
constexpr Vec2 kNodeStars[3] = {{-30, -38}, {0, -47}, {30, -38}};
constexpr Vec2 kAvatarSize{96, 96};
// The buttons and the wallet stand in the two bottom corners, in the columns the path's
// nodes never reach (it swings at most kPathSwing from the middle).
constexpr float kRoundButton = 92;
constexpr Vec2 kRateOffset{64, 74};
constexpr Vec2 kCenterOffset{-64, 74};
constexpr Vec2 kCoinPillSize{106, 50};
// Stacked on the rate button: its centre 74 plus half its size 46 gives a top edge at 120, then a
// gap of 12 and half the pill's height 25 put the pill's centre at 157.
constexpr Vec2 kCoinPillOffset{64, 74 + kRoundButton * 0.5f + 12 + kCoinPillSize.y * 0.5f};
constexpr Vec2 kCoinIconOffset{-30, 0};
constexpr Vec2 kCoinIconSize{36, 36};
constexpr Vec2 kCoinTextOffset{16, 0};
// Centred at 16, the text runs from -13 to 45: it begins by the icon's right edge at -12 and ends
// inside the pill's edge at 53. A wider value would run into the icon.
constexpr float kCoinTextWidth = 58;
constexpr float kSoundButton = 76;
// The same stacking over the centre button: 74 + 46 + 12 + 38 = 170. The lower edge lands at 132,
// level with that of the coin pill in the other corner.
constexpr Vec2 kSoundOffset{-64, 74 + kRoundButton * 0.5f + 12 + kSoundButton * 0.5f};
const Color kGrass = hexColor(0x7fcf6a);
const Color kWhite{1, 1, 1, 1};

// Panel art is drawn at twice the reference size, sharp on large screens.
int px2(float reference) { return static_cast<int>(reference * 2); }

// The unit size is only a placeholder, since a UiImage is shown at its own size. Each call makes a
// new sprite, so art that many objects show should be made once and passed along.
Sprite sprite(Engine& e, const Image& img) { return e.renderer().makeSprite(img, {1, 1}); }

GameObject* uiObject(Engine& e, const std::string& name, GameObject* parent = nullptr) {
  return e.createObject(name, parent);
}

UiImage* picture(Engine& e, const std::string& name, GameObject* parent, const Image& img, Vec2 anchor,
                 Vec2 offset, Vec2 size) {
  return addUiImage(uiObject(e, name, parent), sprite(e, img), anchor, offset, size);
}

/// Keeps a dark copy of a text a little below it, whatever the game writes there.
class TextShadow : public Component {
 public:
  // The lettering to follow. Once it is gone, the shadow keeps the last text it copied.
  Ref<UiText> source;
  void lateUpdate() override {
    auto* own = gameObject()->getComponent<UiText>();
    // The comparison leaves the shadow's text untouched in the frames where nothing has changed.
    if (source && own && own->text != source->text) own->text = source->text;
  }
};

constexpr Vec2 kShadowDrop{0, -3};
const Color kShadow = hexColor(0x24103d, 0.75f);

// Lettering with a drop shadow under it, so it reads over any art.
UiText* shadowedText(Engine& e, const std::string& name, GameObject* parent, const std::string& text, Vec2 offset,
                     UiTextStyle style) {
  // The shadow takes the whole style except the colour, and its object is created before the
  // lettering so that it comes first among the parent's children. Callers get only the front text
  // back and write there; TextShadow carries the words over.
  UiTextStyle dark = style;
  dark.color = kShadow;
  GameObject* shadow = uiObject(e, name + "Shadow", parent);
  addUiText(shadow, text, {0.5f, 0.5f}, offset + kShadowDrop, dark);
  UiText* shown = addUiText(uiObject(e, name, parent), text, {0.5f, 0.5f}, offset, style);
  shadow->addComponent<TextShadow>()->source = shown;
  return shown;
}

// The map itself is made of UI elements, so the camera needs no size or position here; its grass
// colour fills whatever they leave open.
void buildCamera(Engine& e) {
  GameObject* o = e.createObject("Main Camera");
  o->tag = "MainCamera";
  auto* cam = o->addComponent<Camera>();
  cam->background = kGrass;
}

// ---------------------------------------------------------------- clips

struct NodeAnims {
  // The look a node has before any clip plays; nodeAnimations picks the locked one.
  Sprite sprite;
  AnimationRef onSp, offSp, runningSp;
};

NodeAnims nodeAnimations(Engine& e) {
  // The order matters: the clips name these frames by index, 0 unlocked, 1 locked, 2 newest. In a
  // key the values are time, offset, scale, rotation, alpha, frame and the ease that leads into
  // the key.
  std::vector<Sprite> frames{sprite(e, drawMapNode(NodeLook::Unlocked)), sprite(e, drawMapNode(NodeLook::Locked)),
                             sprite(e, drawMapNode(NodeLook::Newest))};
  NodeAnims a;
  a.sprite = frames[1];
  a.onSp = keyedClip("nodeOn", 0.25f, {{0, {}, {1.12f, 1.12f}, 0, 1, 0}, {0.25f, {}, {1, 1}, 0, 1, 0}}, frames);
  // A length of zero with a single key makes a still pose, the locked node at rest.
  a.offSp = keyedClip("nodeOff", 0, {{0, {}, {1, 1}, 0, 1, 1}}, frames);
  // The lock shakes, breaks open and the node pops up glowing.
  a.runningSp = keyedClip("nodeRunning", 1.1f,
                          {{0, {}, {1, 1}, 0, 1, 1},
                           {0.12f, {}, {1, 1}, -10, 1, 1},
                           {0.24f, {}, {1, 1}, 10, 1, 1},
                           {0.36f, {}, {1, 1}, -8, 1, 1},
                           {0.48f, {}, {0.8f, 0.8f}, 0, 1, 1},
                           {0.5f, {}, {0.8f, 0.8f}, 0, 1, 2},
                           {0.72f, {}, {1.35f, 1.35f}, 0, 1, 2, Ease::Out},
                           {1.1f, {}, {1, 1}, 0, 1, 2, Ease::Back}},
                          frames);
  return a;
}

struct AvatarAnims {
  Sprite sprite;
  AnimationRef running, normal;
};

// Two dragon frames alternate in both clips. Offsets are fractions of the drawing's size, so the
// hop of 0.25 in the running clip lifts the 96 pixel avatar by 24, while the idle float rises less
// than 8.
AvatarAnims avatarAnimations(Engine& e) {
  std::vector<Sprite> frames{sprite(e, drawFlyingDragon(false, 0, 128)), sprite(e, drawFlyingDragon(false, 1, 128))};
  AvatarAnims a;
  a.sprite = frames[0];
  // The first and last keys are equal, so the clip can loop without a jump.
  a.normal = keyedClip("avatarNormal", 0.8f,
                       {{0, {0, 0}, {1, 1}, 0, 1, 0},
                        {0.2f, {0, 0.06f}, {1, 1}, 0, 1, 1},
                        {0.4f, {0, 0.08f}, {1, 1}, 0, 1, 0},
                        {0.6f, {0, 0.03f}, {1, 1}, 0, 1, 1},
                        {0.8f, {0, 0}, {1, 1}, 0, 1, 0}},
                       frames);
  a.running = keyedClip("avatarRunning", 0.5f,
                        {{0, {0, 0}, {1, 1}, 0, 1, 1},
                         {0.25f, {0, 0.25f}, {0.9f, 1.1f}, 0, 1, 0, Ease::Out},
                         {0.5f, {0, 0}, {1, 1}, 0, 1, 1, Ease::In}},
                        frames);
  return a;
}

// The clouds hold a moment, then drift apart and fade.
AnimationRef cloudOpening() {
  // Frame -1 in the last key means no frame change, as this clip has no frame list; the cloud
  // keeps the sprite of its image.
  return keyedClip("cloudOpen", 2.2f,
                   {{0, {}, {1, 1}, 0, 1}, {0.5f, {}, {1.05f, 1.05f}, 0, 1}, {2.2f, {}, {2.2f, 2.2f}, 0, 0, -1, Ease::In}});
}

// ---------------------------------------------------------------- the path

/// The country beside the path, painted the first time the window is wider than the path
/// (a portrait phone never pays for it).
class MapSides : public Component {
 public:
  struct Side {
    Ref<GameObject> object;
    // Called long after the builder has returned, so it must own or copy whatever it uses.
    std::function<Image()> paint;
  };
  std::vector<Side> sides;

  void lateUpdate() override {
    Vec2 screen = engine().screenSize();
    // Dividing by the UI scale turns window pixels into reference pixels: 1080 pixels at a scale
    // of 2 count as 540. The extra 1 keeps rounding from setting off the painting when the window
    // just fits the path.
    if (painted_ || screen.x / uiScale(screen) <= kMapWidth + 1) return;
    // Set before the loop and never cleared: the sides are painted once and stay when the window
    // narrows again. A side added after this moment would stay hidden.
    painted_ = true;
    for (Side& side : sides) {
      if (!side.object) continue;
      if (auto* image = side.object->getComponent<UiImage>()) image->sprite = engine().renderer().makeSprite(side.paint(), {1, 1});
      side.object->setActive(true);
    }
  }

 private:
  bool painted_ = false;
};

// Both sides of a picture of the path kMapWidth wide and height high, waiting to be painted.
void addSides(Engine& e, MapSides& sides, GameObject* beside, float height, const std::function<Image(bool right)>& paint) {
  for (bool right : {false, true}) {
    GameObject* o = uiObject(e, right ? "SideRight" : "SideLeft", beside);
    // Half the path plus half the side, measured from the middle, so the side's inner edge meets
    // the path's outer edge exactly, with no gap or overlap.
    float across = (kMapWidth + kMapSideWidth) * 0.5f;
    addUiImage(o, Sprite{}, kBottomMiddle, {right ? across : -across, height * 0.5f}, {kMapSideWidth, height});
    // Inactive until painted, because its image has an empty sprite so far; MapSides switches it
    // on.
    o->setActive(false);
    // paint is copied into the closure, since the reference passed in may be to a temporary that
    // ends with the caller's statement.
    sides.sides.push_back({o, [paint, right] { return paint(right); }});
  }
}

// Used for the small stars on the nodes and the large ones in the dialog; only the offset and size
// differ. No clip is started here, so the star shows stars.sprite until one is.
StarChallenge* addStar(Engine& e, GameObject* parent, int i, const StarAnims& stars, Vec2 offset, Vec2 size) {
  GameObject* s = uiObject(e, "Star" + std::to_string(i), parent);
  addUiImage(s, stars.sprite, {0.5f, 0.5f}, offset, size);
  s->addComponent<SkeletonAnimation>();
  auto* star = s->addComponent<StarChallenge>();
  star->onSp = stars.onSp;
  star->offSp = stars.offSp;
  star->runningSp = stars.runningSp;
  return star;
}

void buildNodeStars(Engine& e, GameObject* node, Challenger& c, const StarAnims& stars) {
  GameObject* group = uiObject(e, "Stars", node);
  // The group is as large as the node, so offsets from its middle are offsets from the node's
  // middle, and all three stars can be hidden with one object.
  group->addComponent<UiElement>()->size = kNodeSize;
  c.starParentObject = group;
  for (int i = 0; i < 3; ++i) c.starList.push_back(addStar(e, group, i, stars, kNodeStars[i], kNodeStarSize));
}

Challenger* buildNode(Engine& e, GameObject* segment, int i, const NodeAnims& look, const StarAnims& stars) {
  GameObject* o = uiObject(e, "Challenger", segment);
  // i counts within the segment, so every segment places its nodes on the same spots, measured
  // from its own bottom middle.
  UiImage* img = addUiImage(o, look.sprite, kBottomMiddle, mapNodeSpot(i), kNodeSize);
  // The image has to take taps for the button on the same object to be clicked.
  img->takesTaps = true;
  o->addComponent<SkeletonAnimation>();
  auto* node = o->addComponent<Challenger>();
  node->onSp = look.onSp;
  node->offSp = look.offSp;
  node->runningSp = look.runningSp;
  auto* button = o->addComponent<UiButton>();
  // The captured pointer lives as long as the button does, because both components sit on one
  // object.
  button->onClick.connect(*node, [node] { node->tapChallenger(); });
  node->lvTxt = shadowedText(e, "LvTxt", o, "", {0, 6}, {.fontSize = kNodeNumberSize});
  // Leaves 10 pixels free on either side of the 100 wide node, so long level numbers stay inside
  // it.
  fitLine(*node->lvTxt, kNodeSize.x - 20);
  buildNodeStars(e, o, *node, stars);
  return node;
}

ScrollAbleMap* buildSegment(Engine& e, GameObject* content, int index, const NodeAnims& look,
                            const StarAnims& stars, MapSides& sides) {
  GameObject* o = uiObject(e, "map" + std::to_string(index + 1), content);
  // With the pivot at the bottom middle, segment i starts at i segment heights, exactly where the
  // one below it ends. A centred pivot would sink each one by half its height.
  addUiImage(o, sprite(e, drawMapSegment(index)), kBottomMiddle, {0, kMapSegmentHeight * index},
             {kMapWidth, kMapSegmentHeight})
      ->pivot = kBottomMiddle;
  addSides(e, sides, o, kMapSegmentHeight, [index](bool right) { return drawMapSide(index, right); });
  auto* segment = o->addComponent<ScrollAbleMap>();
  // Pushed in path order from the first spot upward. The nodes get no level number here, and their
  // text starts empty.
  for (int i = 0; i < kMapNodesPerSegment; ++i) segment->challengeList.push_back(buildNode(e, o, i, look, stars));
  return segment;
}

// It starts at the content's bottom middle, looping its idle clip. Both clips are handed to Avatar
// so that it can switch between resting and moving.
Avatar* buildAvatar(Engine& e, GameObject* content) {
  AvatarAnims anims = avatarAnimations(e);
  GameObject* o = uiObject(e, "Avatar", content);
  addUiImage(o, anims.sprite, kBottomMiddle, {0, 0}, kAvatarSize);
  auto* skeleton = o->addComponent<SkeletonAnimation>();
  skeleton->setAnimation(0, anims.normal, true);
  auto* avatar = o->addComponent<Avatar>();
  avatar->running = anims.running;
  avatar->normal = anims.normal;
  return avatar;
}

// Carries the built pieces from buildPath to buildController. The pointers do not own anything, as
// the objects belong to the engine; segments run from the bottom of the path to the top.
struct MapPath {
  UiScrollView* view = nullptr;
  UiElement* content = nullptr;
  std::array<ScrollAbleMap*, 4> segments{};
  Avatar* avatar = nullptr;
};

MapPath buildPath(Engine& e) {
  MapPath path;
  GameObject* scroll = uiObject(e, "MapScroll");
  // The grass behind the path takes the drags.
  addUiImage(scroll, sprite(e, drawMapGrass()), {0.5f, 0.5f}, {0, 0}, kScrollSize)
      ->takesTaps = true;
  path.view = scroll->addComponent<UiScrollView>();
  GameObject* content = uiObject(e, "MapContent", scroll);
  path.content = content->addComponent<UiElement>();
  // Together with the bottom pivot this puts the content's zero height at 0.4 of the 1920 high
  // scroll view, 768 pixels above that view's lower edge.
  path.content->anchor = kContentAnchor;
  path.content->pivot = kBottomMiddle;
  path.content->size = {kMapWidth, kMapSegmentHeight * 4};
  path.view->content = path.content;
  // One component gathers the sides of the ground and of the four segments, ten in all, so a
  // single width check serves them all. It has to exist before the first addSides call.
  auto* sides = scroll->addComponent<MapSides>();
  GameObject* ground = uiObject(e, "MapGround", content);
  // The pivot at the top middle hangs the ground down from the content's zero height, so it fills
  // the space below the first segment.
  addUiImage(ground, sprite(e, drawMapGround()), kBottomMiddle, {0, 0}, {kMapWidth, kMapGroundHeight})->pivot = {0.5f, 1};
  addSides(e, *sides, ground, kMapGroundHeight, drawMapGroundSide);
  // Painted once here and passed down, since all nodes in the four segments can share the same
  // sprites and clips.
  NodeAnims look = nodeAnimations(e);
  StarAnims stars = starAnimations(e.renderer());
  for (int i = 0; i < 4; ++i) path.segments[static_cast<size_t>(i)] = buildSegment(e, content, i, look, stars, *sides);
  path.avatar = buildAvatar(e, content);
  return path;
}

// The controller comes after the path: its first frame hides star groups, and stars that
// had not started by then would never start.
MapController* buildController(Engine& e, const MapPath& path) {
  auto* map = e.createObject("MapController")->addComponent<MapController>();
  map->contentView = path.content;
  map->scrollRect = path.view;
  // The scroll position sent along is dropped; the controller is only told that the view has
  // moved.
  path.view->onValueChanged.connect(*map, [map](Vec2) { map->onScrollChange(); });
  map->map1 = path.segments[0];
  map->map2 = path.segments[1];
  map->map3 = path.segments[2];
  map->map4 = path.segments[3];
  map->avatar = path.avatar;
  return map;
}

// ---------------------------------------------------------------- HUD

UiButton* roundButton(Engine& e, const char* name, const Image& look, Vec2 anchor, Vec2 offset) {
  // Returns the button with no action yet; the caller connects the click.
  GameObject* o = uiObject(e, name);
  addUiImage(o, sprite(e, look), anchor, offset, {kRoundButton, kRoundButton})->takesTaps = true;
  return o->addComponent<UiButton>();
}

void buildHud(Engine& e, MapController& map) {
  GameObject* pill = uiObject(e, "CoinPill");
  addUiImage(pill, sprite(e, drawInset(px2(kCoinPillSize.x), px2(kCoinPillSize.y))), {0, 0}, kCoinPillOffset,
             kCoinPillSize);
  picture(e, "CoinIcon", pill, drawCoinIcon(), {0.5f, 0.5f}, kCoinIconOffset, kCoinIconSize);
  // Starts empty and is filled through the controller. The text is limited to kCoinTextWidth so
  // that a large sum does not spill out of the pill.
  map.topCoin = shadowedText(e, "topCoin", pill, "", kCoinTextOffset, {.fontSize = 28});
  fitLine(*map.topCoin, kCoinTextWidth);

  UiButton* rate = roundButton(e, "tapRate", drawRateButton(96), {0, 0}, kRateOffset);
  rate->onClick.connect(map, [m = &map] { m->tapRate(); });
  UiButton* centre = roundButton(e, "tapGotoCenter", drawCenterButton(96), {1, 0}, kCenterOffset);
  centre->onClick.connect(map, [m = &map] {
    // Sound is optional: without a SoundManager the tap is silent but still moves the map.
    if (SoundManager* s = maybeService<SoundManager>()) s->playClickSound();
    m->tapGotoCenter();
  });
}

// ---------------------------------------------------------------- the confirm dialog

const std::vector<std::string> kHints = {
    "Bank your shots off the walls to reach the balls behind a corner.",
    "Drop a whole cluster by clearing the balls that hold it up.",
    "Tap the gun to swap the next ball when the colour is wrong.",
    "Free every baby dragon to win the level.",
    "A big clear or a big drop earns a compliment and bonus points.",
    "Shots you have left when you win fly off as bonus points.",
    "Lightning clears a whole row, the bomb everything around it.",
    "A fire ball burns straight through everything it touches.",
    "Three stars on a level can open a chest with a prize inside.",
    "Spend coins in the shop for special balls when a level is tough.",
};

// The levels that bring a new idea say so in their dialog instead of a drawn hint.
const std::map<int32_t, std::string> kLevelHints = {
    {1, "Pop the narrow neck and everything hanging under it falls, dragon and all."},
    {2, "The dragon hides behind the pillar: bounce your shot off the wall to reach it."},
    {3, "Cut a chain anywhere and the dragon at its end drops free."},
    {5, "Round level: clear the balls around the dad dragon. Every hit turns the wheel."},
    {6, "Grey blockers never match. Pop the stem they hang from and the cage falls."},
    {7, "A lightning ball clears two whole rows: try one on the blocker shelf."},
    {8, "A bomb clears everything two steps around it: drop one into the nest."},
    {9, "A fire ball burns straight through: send one up the blocker column."},
    {10, "Boss level: two dragons deep in blocker nests, and few shots to spare."},
    {15, "Mystery board: its colours are dealt anew at every try."},
    {20, "Boss level: a full wheel in five colours, its dad dragon walled in by blockers. Shoot through the gaps."},
    {30, "Boss level: a curtain in five colours with three dragons along its hem."},
    {40, "Boss level: a flower whose blockers wall in the dad dragon. Find the gaps."},
    {50, "Boss level: four dragons in an hourglass. Pop the waist and the bulb falls."},
    {60, "Boss level: a big hexagon wheel; a ring of blockers guards the dad dragon."},
    {70, "Boss level: a deep hourglass with four dragons in its bulb."},
    {80, "Boss level: a blocker ring around the dad dragon, three gaps to shoot through."},
    {90, "Boss level: a staircase in five colours with four dragons on its steps."},
    {100, "Boss level: the hundredth. Blockers wall in the dad dragon: turn the wheel to bring a gap round."},
    {110, "Boss level: five dragons behind a wide gate."},
    {120, "Boss level: a square wheel, its dad dragon walled in by blockers."},
    {130, "Boss level: five dragons in a tall hourglass, and few shots to spare."},
    {140, "Boss level: a hexagon wheel with a wall of blockers round the dad dragon."},
    {150, "Final boss: the deepest wall of all, five colours and five dragons to free."},
};

constexpr Vec2 kDialogSize{460, 520};
constexpr Vec2 kDialogOffset{0, 10};
// An arch with the middle star 22 higher. The stars stand 96 apart and are 88 wide, which leaves 8
// pixels between neighbours sideways.
constexpr Vec2 kDialogStars[3] = {{-96, 100}, {0, 122}, {96, 100}};
constexpr Vec2 kDialogStarSize{88, 88};
// The buttons keep clear of the card's frame and of each other.
constexpr Vec2 kDialogButtonSize{160, 74};
// Buttons at 90 to either side with a width of 160 have inner edges at 10, so 20 pixels lie
// between them, and outer edges at 170, well inside the card's half width of 230.
constexpr float kDialogButtonX = 90, kDialogButtonY = -168;
constexpr Vec2 kRibbonSize{420, 100};
// The card's top edge is 260 above its middle and the ribbon covers 200 to 300, so the ribbon
// sticks out 40 above the card.
constexpr Vec2 kRibbonOffset{0, 250};

// The card grows from 0.6 while fading in, overshoots to 1.06 at 0.2 s and settles at full size by
// 0.32 s.
AnimationRef dialogIn() {
  return keyedClip("dialogIn", 0.32f,
                   {{0, {}, {0.6f, 0.6f}, 0, 0}, {0.2f, {}, {1.06f, 1.06f}, 0, 1, -1, Ease::Out}, {0.32f, {}, {1, 1}, 0, 1}});
}

// The event falls on the last key, so finishGoneView fires when the card is fully faded. It is
// found by name, so the string must match its receiver, and the event must move if the length
// changes.
AnimationRef dialogGone() {
  return keyedClip("dialogGone", 0.25f, {{0, {}, {1, 1}, 0, 1}, {0.25f, {}, {0.6f, 0.6f}, 0, 0, -1, Ease::In}}, {},
                   {{0.25f, "finishGoneView"}});
}

UiButton* dialogButton(Engine& e, GameObject* dialog, const char* name, ButtonColour colour,
                       const std::string& label, Vec2 offset) {
  GameObject* o = uiObject(e, name, dialog);
  // Painted at 320 by 148 for a button shown at 160 by 74. The pressed picture uses the same size,
  // so the button does not jump when it is swapped in.
  int w = px2(kDialogButtonSize.x), h = px2(kDialogButtonSize.y);
  addUiImage(o, sprite(e, drawPillButton(colour, w, h)), {0.5f, 0.5f}, offset, kDialogButtonSize)->takesTaps = true;
  shadowedText(e, "Label", o, label, {0, 6}, {.fontSize = 32});
  auto* button = o->addComponent<UiButton>();
  button->pressedSprite = sprite(e, drawPillButton(colour, w, h, true));
  return button;
}

void buildConfirmDialog(Engine& e, MapController& map) {
  GameObject* panel = uiObject(e, "ConfirmPanel");
  // The backdrop takes taps so that they do not reach the map while the dialog is open. The card
  // takes them as well, so a tap between its buttons stops there.
  addUiImage(panel, sprite(e, drawBackdrop()), {0.5f, 0.5f}, {0, 0}, kScrollSize)->takesTaps = true;
  GameObject* o = uiObject(e, "ConfirmLevel", panel);
  // The card is soft enough at its reference size, and far quicker to draw than at twice it.
  addUiImage(o, sprite(e, drawPanelCard(static_cast<int>(kDialogSize.x), static_cast<int>(kDialogSize.y))),
             {0.5f, 0.5f}, kDialogOffset, kDialogSize)
      ->takesTaps = true;
  auto* animator = o->addComponent<UiAnimator>();
  animator->entry = dialogIn();
  // The state is asked for by its name, so the string is part of the contract with the code that
  // closes the dialog.
  animator->addState("Gone", dialogGone());
  auto* dialog = o->addComponent<ConfirmLevel>();
  dialog->stringHintList = kHints;
  dialog->levelHintList = kLevelHints;
  const int ribbonH = px2(kRibbonSize.y);
  picture(e, "Ribbon", o, drawRibbon(px2(kRibbonSize.x), ribbonH), {0.5f, 0.5f}, kRibbonOffset, kRibbonSize);
  // ribbonBandLift works in painted pixels, which are twice the reference size, so its result is
  // halved to centre the title on the ribbon's band.
  dialog->textLv = shadowedText(e, "textLv", o, "", kRibbonOffset + Vec2{0, ribbonBandLift(ribbonH) * 0.5f},
                                {.fontSize = 40});
  fitLine(*dialog->textLv, kRibbonSize.x - 110);
  StarAnims stars = starAnimations(e.renderer());
  for (int i = 0; i < 3; ++i) dialog->starList.push_back(addStar(e, o, i, stars, kDialogStars[i], kDialogStarSize));
  UiText* hint = addUiText(uiObject(e, "textHint", o), "", {0.5f, 0.5f}, {0, -10},
                           {.fontSize = 25, .color = paletteColour("text.cream"), .bold = false});
  // The box is 380 by 120 around -10, so it spans 50 down to -70: below the outer stars, which end
  // at 56, and above the buttons, which begin at -131. Longer hints have to fit within it.
  hint->width = 380;
  hint->height = 120;
  hint->fit = true;
  dialog->textHint = hint;
  UiButton* play = dialogButton(e, o, "tapPlay", ButtonColour::Green, "Play", {kDialogButtonX, kDialogButtonY});
  play->onClick.connect(*dialog, [dialog] { dialog->tapPlay(); });
  UiButton* cancel = dialogButton(e, o, "tapCancel", ButtonColour::Red, "Cancel", {-kDialogButtonX, kDialogButtonY});
  cancel->onClick.connect(*dialog, [dialog] { dialog->tapCancel(); });
  // Hidden once everything is in place. The controller receives the outer panel, so switching that
  // one object shows or hides the backdrop and the card together.
  panel->setActive(false);
  map.confirmPanel = panel;
}

// ---------------------------------------------------------------- the cloud

void buildCloud(Engine& e, MapController& map) {
  GameObject* o = uiObject(e, "CloudWelcome");
  Vec2 screen = e.screenSize();
  // Window width in reference pixels, halved because the picture is shown at twice its size, then
  // rounded up to a step of 60. A width of 1300 gives 650, which becomes 660 and covers 1320.
  float wide = std::ceil(screen.x / uiScale(screen) / kCloudScale / kCloudWidthStep) * kCloudWidthStep;
  // Never narrower than the path, however small the window. The shown width below is computed from
  // this whole number, so picture and image keep the same proportions.
  int width = static_cast<int>(std::max(kMapWidth, wide));
  addUiImage(o, sprite(e, drawCloudCover(width)), {0.5f, 0.5f}, {0, 0}, {width * kCloudScale, kCloudHeight});
  o->addComponent<SkeletonAnimation>();
  auto* cloud = o->addComponent<CloudWelcome>();
  // The clip is only handed over, not started; CloudWelcome decides when the clouds open.
  cloud->ani = cloudOpening();
  map.cloudPanel = cloud;
}

}  // namespace

void buildMapScene(Engine& e) {
  ensureRunObjects(e);
  buildCamera(e);
  // The argument is evaluated before the call, so the whole path exists before the controller
  // object is created.
  MapController* map = buildController(e, buildPath(e));
  // Without store settings the pointer is null and the controller keeps the prefix it was created
  // with.
  if (const StoreLinkSettings* links = storeLinks(e)) map->storeLinkPrefix = links->detailsPagePrefix;
  buildHud(e, *map);
  buildMenuSettings(e, {1, 0}, kSoundOffset, kSoundButton, true);
  // Comes after the HUD and the settings button so that its backdrop lies over both. The cloud
  // follows last because it has to cover everything on the map.
  buildConfirmDialog(e, *map);
  buildCloud(e, *map);
}

}  // namespace bh::content
