/*
 * Answers a page's questions about the running game through exported C functions. installPageProbe
 * stores the engine in one global pointer; the exports that need it check that pointer and give an
 * empty object or null until it is set. Each answer is built as a string and parked in a single
 * static buffer, whose address goes back to the page. Positions are converted to the canvas's CSS
 * pixels, so the page can send a touch where the answer says.
 */
#include "app/web/PageProbe.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <optional>
#include <string>

#include "board/LevelCode.h"
#include "board/MatrixCore.h"
#include "level/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shooter/Gunn.h"
#include "sim/DrawnObjects.h"
#include "sim/Json.h"
#include "sim/MapDump.h"
#include "sim/PanelDump.h"
#include "sim/StoreDump.h"
#include "tools/check/AimPlanner.h"

namespace bh {

namespace {
// Not owned: the engine has to outlive the page's calls.
Engine* probed = nullptr;

// The canvas's size in CSS pixels: the window the game draws into, as the page lays it out.
Vec2 canvasSize() {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void writeLevel(sim::JsonWriter& w) {
  const GameController* gc = maybeService<GameController>();
  const MatrixCore* board = maybeService<MatrixCore>();
  // The key is written before the check, so "level" is in each answer, as null when no level is
  // open.
  w.key("level");
  if (!gc || !board) {
    w.null();
    return;
  }
  w.beginObject()
      .key("level").value(GameController::currentLevel().level)
      .key("currentGameState").value(static_cast<int>(gc->currentGameState))
      .key("fireTurnLeft").value(gc->fireTurnLeft)
      .key("sumCoin").value(gc->sumCoin)
      .key("bonusCoin").value(gc->bonusCoin)
      .key("readyToFire").value(gc->gun && gc->gun->readyToFire)
      .key("currentMatrixState").value(static_cast<int>(board->currentMatrixState))
      .key("waitForAnimation").value(board->waitForAnimation.held())
      .key("loadFailure").value(board->loadFailure())
      .endObject();
}

std::string pageState(Engine& engine) {
  sim::JsonWriter w;
  w.beginObject();
  w.key("scene").value(engine.sceneIndex());
  w.key("frames").value(static_cast<long long>(engine.time().frameCount));
  writeLevel(w);
  w.key("panels").beginArray();
  // Both writers append to the one array opened above.
  sim::writeLevelPanels(w, engine);
  sim::writeMapPanels(w, engine);
  w.endArray();
  sim::writeStore(w, engine.store());
  w.endObject();
  return w.str();
}

std::string foundBox(Engine& engine, const std::string& name) {
  const GameObject* o = sim::topmostNamed(engine, name);
  // An object that is not found and one that shows nothing both end as null. Passing the canvas
  // size makes the box come out in CSS pixels.
  std::optional<Rect> box = o ? sim::drawnBox(engine, *o, canvasSize()) : std::nullopt;
  if (!box) return "null";
  sim::JsonWriter w;
  w.beginObject()
      .key("x").value(box->min.x)
      .key("y").value(box->min.y)
      .key("width").value(box->size().x)
      .key("height").value(box->size().y)
      .endObject();
  return w.str();
}

std::string plannedShot(Engine& engine) {
  const GameController* gc = maybeService<GameController>();
  const MatrixCore* board = maybeService<MatrixCore>();
  const Camera* camera = Camera::main();
  // Planning needs the board and the gun, and the camera is needed to place the touch on screen;
  // without one of them there is no shot to report.
  if (!gc || !gc->gun || !board || !camera) return "null";
  std::optional<check::PlannedShot> shot = check::AimPlanner().plan(*board, *gc->gun);
  if (!shot) return "null";
  // The planned touch is in world units. The camera takes it to the logical screen, then the
  // letterbox takes it to the canvas, using the screen size of the last draw list so that it
  // matches the picture the player sees.
  Vec2 page = fitLetterbox(canvasSize(), engine.renderer().lastDrawList().screenSize)
                  .logicalToWindow(camera->worldToScreen(shot->touch));
  sim::JsonWriter w;
  w.beginObject()
      .key("touch").beginObject().key("x").value(page.x).key("y").value(page.y).endObject()
      .key("swap").value(shot->swap)
      .endObject();
  return w.str();
}

// The text lives until the next call; the page copies it out at once (UTF8ToString).
const char* answer(std::string text) {
  // Static because a local string would be gone when the pointer reaches the page. The exports
  // share it, so one call's text replaces another's.
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}
}  // namespace

void installPageProbe(Engine& engine) { probed = &engine; }

}  // namespace bh

extern "C" EMSCRIPTEN_KEEPALIVE const char* bh_page_state() {
  return bh::answer(bh::probed ? bh::pageState(*bh::probed) : "{}");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bh_page_find(const char* name) {
  return bh::answer(bh::probed && name ? bh::foundBox(*bh::probed, name) : "null");
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bh_page_plan_shot() {
  return bh::answer(bh::probed ? bh::plannedShot(*bh::probed) : "null");
}

// Works from the text alone, so it also answers before installPageProbe. Null text gives an empty
// string.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bh_page_level_code(const char* text) {
  return bh::answer(text ? bh::LevelCode::encode(text) : "");
}
