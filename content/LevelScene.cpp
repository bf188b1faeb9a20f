/*
 * Assembles the play scene in code: camera, scenery, walls, board, the catcher below the view, HUD
 * and panels. buildLevelScene runs the steps in order; the GameController is created midway, and
 * the builders after it receive it so that they can fill its fields with what they make. Positions
 * in the world come mainly from Layout.h, while the HUD band and the coin count are anchored to
 * the screen's edges. The order matters where one builder reads what another has stored in the
 * controller, or has to draw over it.
 */
#include <algorithm>
#include <vector>

#include "art/paint/SceneArt.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "content/BagContent.h"
#include "content/BoardContent.h"
#include "content/ContentParts.h"
#include "content/GameOverContent.h"
#include "content/HudButtons.h"
#include "content/HudContent.h"
#include "content/IntroContent.h"
#include "content/Layout.h"
#include "content/MascotContent.h"
#include "content/PanelParts.h"
#include "content/SettingContent.h"
#include "content/ShopContent.h"
#include "content/UiParts.h"
#include "content/ViewCover.h"
#include "content/WinContent.h"
#include "feel/ContrastBackdrop.h"
#include "feel/HandedSide.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

const Color kHudText{1, 1, 1, 1};

// The level's scenery painted on past its portrait picture for a wider or taller view.
Sprite widenedBackground(Renderer& renderer, const Sprite& framed, Vec2 viewSize) {
  // An empty sprite comes back in three cases: the view reaches no further than the reference view
  // (11.475 by 20.4 units), there is no StaticSpriteGame service, or the framed texture is not in
  // its list.
  SceneReach reach = backgroundReach(viewSize, layout::kReferenceView);
  const StaticSpriteGame* sprites = maybeService<StaticSpriteGame>();
  if (reach == SceneReach{} || !sprites) return {};
  const std::vector<Sprite>& list = sprites->bgListSp;
  // The match is by texture, and the position found is the number drawBackground paints by, so
  // bgListSp has to keep its order in step with that function.
  auto shown = std::find_if(list.begin(), list.end(), [&](const Sprite& s) { return s.texture == framed.texture; });
  if (shown == list.end()) return {};
  int index = static_cast<int>(shown - list.begin());
  return renderer.makeSprite(drawBackground(index, reach), backgroundWorldSize(reach));
}

// No sprite is set here; the object goes to the controller as BgSp. Its x of -0.245 is the
// camera's and also the middle between the wall faces at -5.88 and 5.39.
GameObject* buildBackground(Engine& e) {
  GameObject* o = e.createObject("Background");
  o->transform.localPosition = {layout::kCameraPosition.x, 0, 0};
  auto* r = o->addComponent<SpriteRenderer>();
  r->sortingLayer = "Background";
  auto* cover = o->addComponent<ViewCover>();
  cover->size = backgroundWorldSize();
  // Runs after this function has returned, so it may capture the engine's renderer by reference
  // but no local of this function.
  cover->widen = [&renderer = e.renderer()](const Sprite& framed, Vec2 viewSize) {
    return widenedBackground(renderer, framed, viewSize);
  };
  o->addComponent<ContrastBackdrop>();
  return o;
}

// The collider gets the full size in either case; an empty sprite only leaves out the renderer and
// gives an unseen strip. pos is local to parent when there is one.
GameObject* solidStrip(Engine& e, const char* name, const char* tag, const char* layer, Vec3 pos,
                       Vec2 size, const Sprite& sprite, GameObject* parent = nullptr) {
  GameObject* o = e.createObject(name, parent);
  o->tag = tag;
  o->layer = e.physics().layer(layer);
  o->transform.localPosition = pos;
  auto* c = o->addComponent<BoxCollider>();
  c->setSize(size);
  c->setMaterial({1, 0});
  if (sprite) {
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayer = "Default";
  }
  return o;
}

// A strip is placed by its centre, so each wall moves outward by half its thickness: -5.88 - 0.5 =
// -6.38 on the left, which keeps the inner face at -5.88.
void buildWalls(Engine& e) {
  Vec2 size{layout::kWallThickness, layout::kWallHeight};
  Sprite strip = e.renderer().makeSprite(drawWallStrip(), size);
  float half = layout::kWallThickness * 0.5f;
  solidStrip(e, "WallLeft", "Border", "Border", {layout::kWallInnerLeft - half, 0, 0}, size, strip);
  solidStrip(e, "WallRight", "Border", "Border", {layout::kWallInnerRight + half, 0, 0}, size, strip);
}

// The top border is a child of the board, not of the container, so its local height includes the
// container's 18.6. At the start it stands at -16.3 + 25.2888 = 8.9888, which is 0.75 above row 0
// at 8.2388.
MatrixCore* buildBoard(Engine& e) {
  GameObject* boardObject = e.createObject("Board");
  boardObject->transform.localPosition = layout::kBoardStart;
  auto* board = boardObject->addComponent<MatrixCore>();
  GameObject* container = e.createObject("Container", boardObject);
  container->transform.localPosition = layout::kContainerInBoard;
  board->container = container;
  Sprite top = e.renderer().makeSprite(drawTopBorder(), layout::kTopBorderSize);
  board->topBorder = solidStrip(e, "TopBorder", "TopMatrix", "TopMatrix",
                                {0, layout::kTopBorderLocalY, 0}, layout::kTopBorderSize, top,
                                boardObject);
  Sprite chain = e.renderer().makeSprite(drawBorderChain(), layout::kChainSize);
  // The chains follow the border as its children. Lifting each centre by half of its 24 units puts
  // the lower end at the border's middle, and order -1 keeps it behind the border.
  for (float x : layout::kChainX) {
    GameObject* o = e.createObject("BorderChain", board->topBorder.get());
    o->transform.localPosition = {x, layout::kChainSize.y * 0.5f, 0};
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = chain;
    r->sortingLayer = "Default";
    r->sortingOrder = -1;
  }
  return board;
}

// A trigger reports balls without bouncing them. Its centre at -10.7 - 50 = -60.7 leaves the top
// edge half a unit below the view's bottom at -10.2.
void buildBottomBorder(Engine& e) {
  GameObject* o = e.createObject("BottomBorder");
  // Its own layer: it is no wall, so the wall grind of a turning board leaves it out.
  o->layer = e.physics().layer("BottomBorder");
  o->transform.localPosition = {layout::kCameraPosition.x, layout::kBottomBorderY, 0};
  auto* c = o->addComponent<BoxCollider>();
  c->setSize(layout::kBottomBorderSize);
  c->setTrigger(true);
}

UiImage* hudImage(Engine& e, const char* name, const Image& image, Vec2 anchor, Vec2 offset,
                  Vec2 size) {
  return addUiImage(e.createObject(name), e.renderer().makeSprite(image, {1, 1}), anchor, offset, size);
}

UiText* hudText(Engine& e, const char* name, Vec2 anchor, Vec2 offset, float fontSize,
                TextAlignment::Align align) {
  return addUiText(e.createObject(name), "", anchor, offset, {fontSize, kHudText, align});
}

// Offsets lead to an element's centre: 31 below the top edge sets the 62 high band flush with it
// and puts the coin icon on the band's middle line.
void buildHud(Engine& e, GameController& gc) {
  float band = layout::kHudBandHeight;
  hudImage(e, "HudBand", drawHudBand(), {0.5f, 1}, {0, -band * 0.5f}, {540, band});
  hudImage(e, "CoinIcon", drawCoinIcon(), {0, 1}, {36, -band * 0.5f}, {40, 40});
  gc.txtCoin = hudText(e, "TxtCoin", {0, 1}, {62, -band * 0.5f}, 28, TextAlignment::Left);
  buildHudContent(e, gc);

  GameObject* badge = e.createObject("ShotsBadge");
  badge->transform.localPosition = layout::kShotsTextPosition;
  changeSidesWithHand(badge, layout::kGunPosition.x);
  auto* badgeSprite = badge->addComponent<SpriteRenderer>();
  badgeSprite->sprite = e.renderer().makeSprite(drawShotsBadge(), layout::kShotsBadgeSize);
  badgeSprite->sortingLayer = "HUD";
  // A child of the badge, so the number goes along when the badge changes sides.
  GameObject* shots = e.createObject("TxtTurnFire", badge);
  auto* text = shots->addComponent<TextRenderer>();
  text->size = layout::kShotsTextSize;
  text->color = kHudText;
  text->bold = true;
  text->sortingLayer = "HUD";
  gc.txtTurnFire = text;

  UiText* problem = hudText(e, "TxtLevelProblem", {0.5f, 0.5f}, {0, 0}, 26, TextAlignment::Center);
  // The message names the file, the line and the fault: wider than the screen.
  problem->width = layout::kScreen.x - 60;
  problem->gameObject()->setActive(false);
  gc.txtLevelProblem = problem;
}

}  // namespace

// A half height of 10.2 shows 20.4 units, about 47 pixels to the unit on the 960 high reference
// screen.
void buildBoardCamera(Engine& e, Color background) {
  GameObject* o = e.createObject("Main Camera");
  o->tag = "MainCamera";
  o->transform.localPosition = layout::kCameraPosition;
  auto* cam = o->addComponent<Camera>();
  cam->orthographicSize = layout::kCameraHalfHeight;
  cam->viewAnchor = layout::kCameraViewAnchor;
  cam->background = background;
}

void buildLevelScene(Engine& e) {
  ensureRunObjects(e);
  buildBoardCamera(e, {0.08f, 0.09f, 0.16f, 1});
  GameObject* background = buildBackground(e);
  buildWalls(e);
  buildBoard(e);
  buildBottomBorder(e);
  GameObject* controller = e.createObject("GameController");
  auto* gc = controller->addComponent<GameController>();
  gc->BgSp = background;
  buildHud(e, *gc);
  buildPlayContent(e, *gc);
  buildMascot(e, *gc);
  buildSpecialBallBag(e, *gc);
  // Needs the gun and the bag in gc already: the tips read their positions from there and use
  // fixed layout positions when a pointer is null.
  buildIntro(e, *gc);
  buildHudButtons(e, *gc);
  // The out-of-moves notice fades away as the game-over panel comes.
  if (gc->noMoveView) makeSelfHiding(gc->noMoveView.get());
  // The panels draw over everything else, the wallet strip over them.
  buildShopPanel(e, *gc);
  buildSettingPanel(e, *gc);
  buildWinPanel(e, *gc);
  buildGameOverPanel(e, *gc);
  buildTopPanel(e, *gc);
}

}  // namespace bh::content
