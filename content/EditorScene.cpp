/*
 * Builds the scene in which a level is edited: the level's scenery, a board with its container,
 * the LevelEditor component, and the band and panel whose buttons call it. installEditor opens one
 * EditSession and captures it in the scene builder, so each build of the scene works on the same
 * session. The builder makes the world objects and fills the editor's fields first; the controls
 * come after, and hand the editor the texts, tiles and bar it works with. A cell code from 0 to 9
 * ties the parts together, as it indexes both the sprite list and the editor's palette tiles.
 */
#include "content/EditorScene.h"

#include <memory>

#include "art/paint/EditorArt.h"
#include "art/paint/Palette.h"
#include "art/paint/SceneArt.h"
#include "board/BallKind.h"
#include "board/StaticSpriteGame.h"
#include "content/ContentParts.h"
#include "content/Layout.h"
#include "content/PanelParts.h"
#include "content/ViewCover.h"
#include "editor/EditSession.h"
#include "editor/LevelEditor.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace bh::content {

namespace {

// Reference pixels. The bottom panel holds the palette, the buttons and the lines that
// tell what happened; the top band the level, its mode and its limit.
constexpr Vec2 kPanelSize{540, 268};
// The panel stands on the ad banner's strip, so the banner covers none of its lines.
constexpr float kPanelBottom = kStandardBannerSize.y;
// Offsets inside the panel run from its middle, y up. The panel is 268 high, so its edges lie at
// 134 and -134, and a palette tile centred at 100 tops out at 123.
constexpr float kPaletteY = 100;
constexpr float kTile = 46;
// Ten tiles span 9 * 52 + 46 = 514 of the panel's 540; an eleventh would need 566 and no longer
// fit.
constexpr float kTileStep = 52;
constexpr float kButtonsY = 44;
constexpr Vec2 kButton{70, 44};
// Seven buttons span 6 * 75 + 70 = 520 of 540, so another one needs narrower buttons or a second
// row.
constexpr float kButtonStep = 75;
constexpr float kBarY = -6;
constexpr Vec2 kBarSize{400, 14};
constexpr Vec2 kUseButton{96, 36};
constexpr float kCheckTextY = -50;
// The share button sits on the board's view, over the panel's right corner.
constexpr Vec2 kShareButton{96, 40};
// Comes to {210, 162}: 12 in from the panel's right edge and 8 above its top edge at 134. The
// button is a child of the panel all the same, so it moves with it.
constexpr Vec2 kShareOffset{kPanelSize.x * 0.5f - 12 - kShareButton.x * 0.5f, kPanelSize.y * 0.5f + 8 + kShareButton.y * 0.5f};
// Where the web page is served; a release build brings its own.
constexpr const char* kSharePage = "https://play.example.com/bubblehatch/index.html";
constexpr float kMessageY = -104;
constexpr float kTextWidth = 516;
constexpr float kBandHeight = layout::kHudBandHeight;
// Pixels of the painted cell pictures only; their size in the world comes from layout::kBallSize.
constexpr int kCellPixels = 128;
// World units: the border line's thickness, and the walls the view shows.
constexpr float kBorderLineHeight = 0.08f;

const Color kTitleColour = paletteColour("text.cream");
const Color kMessageColour = hexColor(0xffe066);
const Color kBarTrack = hexColor(0x000000, 0.45f);
const Color kBarFill = hexColor(0x7cd85a);

// Tiles of the palette, left to right: the rubber, the five colours, a random colour,
// the dragons and the blocker. Their names are what a script taps.
struct PaletteTile {
  const char* name;
  // Also the index into codeSprites and LevelEditor::paletteTiles, so the codes must stay unique
  // and run from 0 without gaps, whatever order the tiles stand in.
  int32_t code;
};
constexpr PaletteTile kPalette[] = {{"paintRubber", 0}, {"paintRed", 1},    {"paintYellow", 2},    {"paintGreen", 3},
                                    {"paintBlue", 4},   {"paintPurple", 5}, {"paintRandom", 6},    {"paintDragon", 7},
                                    {"paintDadDragon", 8}, {"paintBlocker", 9}};

Sprite worldSprite(Engine& e, const Image& img, Vec2 size) { return e.renderer().makeSprite(img, size); }

// The run's registry; while the first scene is built it has not yet woken as a service.
StaticSpriteGame* registryOf(Engine& e) { return e.findObjectOfType<StaticSpriteGame>(); }

// The sprite the level's own ball of the kind is drawn with.
Sprite ballSprite(Engine& e, int kind) {
  StaticSpriteGame* registry = registryOf(e);
  // The cast turns a negative kind into a huge number, so this one test catches both ends of the
  // range. The caller then gets an empty sprite.
  if (!registry || static_cast<size_t>(kind) >= registry->ballPrefabs.size()) return {};
  // A template tells its sprite only through an object it builds, so a ball is made for the
  // purpose, its sprite copied out, and the ball destroyed before it can stay in the scene.
  GameObject* ball = registry->ballPrefabs[static_cast<size_t>(kind)].build(e);
  Sprite s = ball->getComponent<SpriteRenderer>() ? ball->getComponent<SpriteRenderer>()->sprite : Sprite{};
  e.destroy(ball);
  return s;
}

// Index: the cell code.
std::vector<Sprite> codeSprites(Engine& e) {
  // The order of the pushes is the code: 0 the empty cell, then the colours, the random ball, and
  // baby dragon, dad dragon and blocker as 7, 8 and 9. That holds only while the colour kinds
  // number five; a sixth would shift each later sprite by one.
  Vec2 cell{layout::kBallSize, layout::kBallSize};
  std::vector<Sprite> s{worldSprite(e, drawEmptyCell(kCellPixels), cell)};
  for (int kind = KIND_COLOUR_FIRST; kind <= KIND_COLOUR_LAST; ++kind) s.push_back(ballSprite(e, kind));
  s.push_back(worldSprite(e, drawRandomBall(kCellPixels), cell));
  for (int kind : {KIND_BABY_DRAGON, KIND_DAD_DRAGON, KIND_BLOCKER}) s.push_back(ballSprite(e, kind));
  return s;
}

// The position is local to the parent; without a parent it is a place in the world.
GameObject* worldPicture(Engine& e, const char* name, const Sprite& sprite, Vec3 at, const char* layer,
                         GameObject* parent = nullptr) {
  GameObject* o = e.createObject(name, parent);
  o->transform.localPosition = at;
  auto* r = o->addComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = layer;
  return o;
}

// The level's scenery and walls, as the level shows them; the editor's board sits among
// them where the level's board will.
void buildScenery(Engine& e, int32_t level) {
  if (StaticSpriteGame* registry = registryOf(e); registry && !registry->bgListSp.empty()) {
    // Levels past the end of the list start it again: with 5 backgrounds, level 7 takes index 2.
    // The test for an empty list above also keeps this from dividing by zero.
    const Sprite& bg = registry->bgListSp[static_cast<size_t>(level) % registry->bgListSp.size()];
    GameObject* o = worldPicture(e, "Background", bg, {layout::kCameraPosition.x, 0, 0}, "Background");
    o->addComponent<ViewCover>()->size = backgroundWorldSize();
  }
  Vec2 wall{layout::kWallThickness, layout::kWallHeight};
  Sprite strip = worldSprite(e, drawWallStrip(), wall);
  // Pictures are placed by their middle, so each wall moves out by half its thickness to bring its
  // inner face exactly to the layout's line.
  float half = layout::kWallThickness * 0.5f;
  worldPicture(e, "WallLeft", strip, {layout::kWallInnerLeft - half, 0, 0}, "Default");
  worldPicture(e, "WallRight", strip, {layout::kWallInnerRight + half, 0, 0}, "Default");
}

// A child of the board: the editor keeps it where the border stands for the board's seat.
GameObject* buildBorderLine(Engine& e, GameObject* board) {
  // The line spans the gap between the inner faces of the walls. Its height is given relative to
  // the board, so with the board at kBoardStart it lies at kBottomBorderTop in the world.
  float width = layout::kWallInnerRight - layout::kWallInnerLeft;
  Sprite line = worldSprite(e, drawBorderLine(1024, 8), {width, kBorderLineHeight});
  return worldPicture(e, "BottomBorderLine", line,
                      {layout::kCameraPosition.x, layout::kBottomBorderTop - layout::kBoardStart.y, 0}, "Effect", board);
}

UiText* plainText(Engine& e, const char* name, GameObject* parent, Vec2 offset, float size, Color colour) {
  auto* t = e.createObject(name, parent)->addComponent<UiText>();
  t->offset = offset;
  t->fontSize = size;
  t->color = colour;
  t->width = kTextWidth;
  t->bold = true;
  return t;
}

void buildTopBand(Engine& e, LevelEditor& editor) {
  UiElement* band = uiGroup(e, "EditorTop", nullptr, {0, -kBandHeight * 0.5f}, {540, kBandHeight});
  // Anchored to the middle of the view's top edge; the offset of half the band's height downwards
  // makes the two top edges meet.
  band->anchor = {0.5f, 1};
  GameObject* o = band->gameObject();
  picture(e, "Band", o, drawHudBand(), {}, {540, kBandHeight});
  editor.txtTitle = label(e, "TxtTitle", o, "", {-150, 0}, {.size = 26, .color = kTitleColour});
  bindTap(pillButton(e, "tapMode", o, ButtonColour::Purple, "", {40, 0}, {130, 44}), editor, &LevelEditor::tapMode);
  // The mode's wording is a label of its own over a button built without text, which gives the
  // editor a text it can change. The title and the limit start empty for the same reason.
  editor.txtMode = label(e, "TxtMode", o, "", {40, 2}, {.size = 20});
  label(e, "LimitLabel", o, "LIMIT", {134, 0}, {.size = 16, .color = kTitleColour, .shadow = 2});
  bindTap(pillButton(e, "tapLimitDown", o, ButtonColour::Blue, "-", {176, 0}, {36, 40}), editor, &LevelEditor::tapLimitDown);
  editor.txtLimit = label(e, "TxtLimit", o, "", {211, 0}, {.size = 24});
  bindTap(pillButton(e, "tapLimitUp", o, ButtonColour::Blue, "+", {246, 0}, {36, 40}), editor, &LevelEditor::tapLimitUp);
}

void buildPalette(Engine& e, LevelEditor& editor, GameObject* panel, const std::vector<Sprite>& sprites) {
  // Centres the row: ten tiles give -52 * 9 / 2 = -234 for the first and 234 for the last.
  float first = -kTileStep * (std::size(kPalette) - 1) * 0.5f;
  // Sized before the loop because the faces are stored by code, not in the order they are made. A
  // code of 10 or more would write past the end.
  editor.paletteTiles.assign(std::size(kPalette), {});
  for (size_t i = 0; i < std::size(kPalette); ++i) {
    const PaletteTile& tile = kPalette[i];
    Vec2 at{first + kTileStep * static_cast<float>(i), kPaletteY};
    UiImage* face = picture(e, tile.name, panel, drawInset(92, 92), at, {kTile, kTile});
    face->takesTaps = true;
    auto* icon = e.createObject("Icon", face->gameObject())->addComponent<UiImage>();
    // Code 0 clears a cell, so its tile shows a rubber; the sprite list holds the empty cell's
    // picture there, which is what the board needs.
    icon->sprite = tile.code == 0 ? e.renderer().makeSprite(drawRubber(96), {1, 1}) : sprites[static_cast<size_t>(tile.code)];
    icon->size = {kTile - 8, kTile - 8};
    int32_t code = tile.code;
    // The handler keeps its own copy of the code and a Ref to the editor, tested at each tap, so a
    // tap with no editor behind the Ref does nothing.
    onClick(face->gameObject()->addComponent<UiButton>(), [target = Ref<LevelEditor>(&editor), code] {
      if (target) target->selectCode(code);
    });
    editor.paletteTiles[static_cast<size_t>(code)] = face;
  }
  // The ring is 8 larger than a tile, 4 on each side, and is built at the panel's middle; the
  // editor needs this pointer to bring it to the chosen tile.
  editor.paletteMarker = picture(e, "PaletteMarker", panel, drawPaletteRing(112), {}, {kTile + 8, kTile + 8});
}

void buildButtons(Engine& e, LevelEditor& editor, GameObject* panel) {
  struct Button {
    const char* name;
    const char* text;
    ButtonColour colour;
    // The method a tap calls, held as a member pointer so that one loop can bind the whole row.
    void (LevelEditor::*tap)();
  };
  const Button buttons[] = {{"tapUndo", "UNDO", ButtonColour::Blue, &LevelEditor::tapUndo},
                            {"tapRedo", "REDO", ButtonColour::Blue, &LevelEditor::tapRedo},
                            {"tapScrollUp", "UP", ButtonColour::Purple, &LevelEditor::tapScrollUp},
                            {"tapScrollDown", "DOWN", ButtonColour::Purple, &LevelEditor::tapScrollDown},
                            {"tapCheck", "CHECK", ButtonColour::Yellow, &LevelEditor::tapCheck},
                            {"tapPlay", "PLAY", ButtonColour::Orange, &LevelEditor::tapPlay},
                            {"tapSave", "SAVE", ButtonColour::Green, &LevelEditor::tapSave}};
  // Centres the row: seven buttons run from -225 to 225, which leaves 10 free at each edge of the
  // panel.
  float first = -kButtonStep * (std::size(buttons) - 1) * 0.5f;
  for (size_t i = 0; i < std::size(buttons); ++i) {
    const Button& b = buttons[i];
    Vec2 at{first + kButtonStep * static_cast<float>(i), kButtonsY};
    bindTap(pillButton(e, b.name, panel, b.colour, b.text, at, kButton), editor, b.tap);
  }
}

void buildCheckLines(Engine& e, LevelEditor& editor, GameObject* panel) {
  // The track's middle: -270 + 16 + 200 = -54, so the bar runs from -254 to 146.
  float barX = -kPanelSize.x * 0.5f + 16 + kBarSize.x * 0.5f;
  picture(e, "CheckTrack", panel, drawBar(400, 14, kBarTrack), {barX, kBarY}, kBarSize);
  // Starts with no width at the track's left end. The pivot set below holds that end still, so a
  // wider fill grows to the right only; with a middle pivot it would spread both ways.
  UiImage* fill = picture(e, "CheckFill", panel, drawBar(400, 14, kBarFill), {barX - kBarSize.x * 0.5f, kBarY}, {0, kBarSize.y});
  fill->pivot = {0, 0.5f};
  editor.checkFill = fill;
  // The width of a full bar, which the editor cannot read from the fill itself, since that starts
  // at 0.
  editor.fillWidth = kBarSize.x;
  // The button's middle lies at 270 - 16 - 48 = 206, so its left edge at 158 stays 12 clear of the
  // track.
  bindTap(pillButton(e, "tapUseSuggestion", panel, ButtonColour::Green, "USE", {kPanelSize.x * 0.5f - 16 - kUseButton.x * 0.5f, kBarY}, kUseButton),
          editor, &LevelEditor::tapUseSuggestion);
  editor.txtCheck = plainText(e, "TxtCheck", panel, {0, kCheckTextY}, 19, kTitleColour);
  editor.txtMessage = plainText(e, "TxtMessage", panel, {0, kMessageY}, 19, kMessageColour);
}

void buildEditorScene(Engine& e, const std::shared_ptr<EditSession>& session, const std::string& checker) {
  // Has to come first: the scenery and the ball sprites below look up the template registry, and
  // without it they come out without a background and with empty sprites.
  ensureRunObjects(e);
  buildBoardCamera(e, {0.07f, 0.06f, 0.13f, 1});
  buildScenery(e, session->level());

  GameObject* boardObject = e.createObject("EditBoard");
  // The board starts at the level's own seat and the container at its usual place inside it, so
  // cells line up with the scenery as they will in play.
  boardObject->transform.localPosition = layout::kBoardStart;
  GameObject* container = e.createObject("EditContainer", boardObject);
  container->transform.localPosition = layout::kContainerInBoard;

  auto* editor = e.createObject("LevelEditor")->addComponent<LevelEditor>();
  editor->session = session;
  editor->board = boardObject;
  editor->container = container;
  editor->borderLine = buildBorderLine(e, boardObject);
  // Must be filled before buildPalette, which takes its icons from this list.
  editor->codeSprites = codeSprites(e);
  editor->boundTop = layout::kBoardStart.y;
  editor->bottomBorderTop = layout::kBottomBorderTop;
  editor->ballSize = layout::kBallSize;
  editor->checkerPath = checker;

  buildTopBand(e, *editor);
  UiElement* panel = uiGroup(e, "EditorPanel", nullptr, {0, kPanelBottom + kPanelSize.y * 0.5f}, kPanelSize);
  // Anchored to the view's bottom edge, while the offset lifts the panel's middle by the banner
  // strip and half the panel's height.
  panel->anchor = {0.5f, 0};
  // The back reaches down behind the banner: presses there, and on the panel between its
  // buttons, paint nothing.
  Vec2 backSize{kPanelSize.x, kPanelSize.y + kPanelBottom};
  // The back is taller than the panel by kPanelBottom and sits half of that lower, so its top edge
  // still matches the panel's and all the extra height goes below.
  UiImage* back = picture(e, "PanelBack", panel->gameObject(),
                          drawEditorPanel(static_cast<int>(backSize.x), static_cast<int>(backSize.y)),
                          {0, -kPanelBottom * 0.5f}, backSize);
  back->takesTaps = true;
  buildPalette(e, *editor, panel->gameObject(), editor->codeSprites);
  buildButtons(e, *editor, panel->gameObject());
  buildCheckLines(e, *editor, panel->gameObject());
  editor->sharePage = kSharePage;
  bindTap(pillButton(e, "tapShare", panel->gameObject(), ButtonColour::Blue, "SHARE", kShareOffset, kShareButton), *editor,
          &LevelEditor::tapShare);
}

}  // namespace

void installEditor(Engine& engine, const EditorSettings& settings) {
  auto session = std::make_shared<EditSession>(settings.level, engine.resources().root());
  // Opened once here and not in the builder, so building the scene again does not read the file
  // over edits that are still only in the session.
  session->open();
  std::string checker = settings.checker;
  // Both captures are copies: the registered builders share ownership of the session and keep it
  // alive after this function returns.
  auto build = [session, checker](Engine& e) { buildEditorScene(e, session, checker); };
  engine.registerScene(kEditorScene, build);
  // installGame uses index 1 for the map, so a level that leaves for the map arrives at the
  // editor, with the same session.
  engine.registerScene(1, build);
}

}  // namespace bh::content
