/*
 * Turns pointer strokes and button taps into changes of the session's draft and shows the draft as
 * a grid of sprites. Button edits go through edit, while strokes, undo and redo handle the history
 * themselves; a real change by either path ends in changed, which drops the old check result and
 * refreshes the view. Table cells, grid cells and world points are kept apart, with gridCell and
 * tableCell converting between the first two. Helpers such as edit and seatBoard use the session
 * untested, so their callers test it first.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

#include "board/LevelCode.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiText.h"
#include "run/Progress.h"

namespace bh {

namespace {

// A round level's table sits in rows 6.. and columns 5.. of its wider grid.
constexpr Vec2i kRoundWindow{6, 5};
// Half the table's 60 rows plus 6 make 36, so table rows 0 to 29 land on grid rows 6 to 35.
constexpr int32_t kRoundGridRows = LevelDraft::kRows / 2 + 6;
constexpr int32_t kRoundGridColumns = LevelDraft::kColumns + 10;
// A pointer this near a cell's centre paints it (the cells' own spacing).
constexpr float kReach = 0.5f;

void setText(const Ref<UiText>& text, const std::string& value) {
  if (text) text->text = value;
}

// Adds a half before the cast cuts the fraction off: 0.666 gives 67%, 0.664 gives 66%.
std::string percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

// Appended piece by piece: GCC 12 at -O2 warns, wrongly, on a long chain of additions.
std::string resultText(const CheckSummary& s) {
  if (!s.failure().empty()) return "Not playable: " + s.failure();
  std::string line = "Won " + std::to_string(s.wins()) + " of " + std::to_string(s.games());
  line += " (" + percent(s.winRate()) + "), stars";
  for (int32_t n : s.stars()) {
    line += ' ';
    line += std::to_string(n);
  }
  line += "\nmedian " + std::to_string(s.medianShots()) + " shots, suggested limit ";
  line += std::to_string(s.suggestedLimit());
  return line;
}

}  // namespace

void LevelEditor::start() {
  if (!session) return;
  // A try of the level read it from a scratch folder; the editor reads the real files.
  engine().resources().setRoot(session->assetRoot());
  // refresh builds cells only when the mode differs from builtMode_, which starts as classic, so a
  // classic draft would get none without this call.
  buildCells();
  refresh();
}

// The size follows the draft's mode while gridCell and tableCell follow builtMode_, so a mode
// change must reach refresh before positions are asked for.
HexGrid LevelEditor::grid() const {
  if (session && session->draft.mode == GAME_ROUND) return HexGrid(kRoundGridRows, kRoundGridColumns, GAME_ROUND, spacing);
  return HexGrid(LevelDraft::kRows, LevelDraft::kColumns, GAME_CLASSIC, spacing);
}

Vec2i LevelEditor::gridCell(Vec2i cell) const {
  if (builtMode_ != GAME_ROUND) return cell;
  return {cell.x + kRoundWindow.x, cell.y + kRoundWindow.y};
}

// Undoes gridCell and rejects what falls outside the table: in round mode grid cell (5, 5) gives
// row -1 and no result, while (35, 15) gives (29, 10), the last cell.
std::optional<Vec2i> LevelEditor::tableCell(Vec2i cell) const {
  Vec2i t = builtMode_ == GAME_ROUND ? Vec2i{cell.x - kRoundWindow.x, cell.y - kRoundWindow.y} : cell;
  int32_t rows = builtMode_ == GAME_ROUND ? LevelDraft::kRoundRows : LevelDraft::kRows;
  if (t.x < 0 || t.y < 0 || t.x >= rows || t.y >= LevelDraft::kColumns) return std::nullopt;
  return t;
}

void LevelEditor::buildCells() {
  for (auto& row : cells_)
    for (Ref<SpriteRenderer>& cell : row)
      if (cell) engine().destroy(cell->gameObject());
  cells_.clear();
  if (!container) return;
  builtMode_ = session->draft.mode;
  HexGrid layout = grid();
  for (int32_t r = 0; r < session->draft.placedRows(); ++r) {
    cells_.emplace_back();
    for (int32_t c = 0; c < LevelDraft::kColumns; ++c) {
      GameObject* o = engine().createObject("EditCell", container.get());
      o->transform.localPosition = {layout.localPosition(gridCell({r, c})), 0};
      auto* sprite = o->addComponent<SpriteRenderer>();
      sprite->sortingLayer = sortingLayer;
      cells_.back().push_back(sprite);
    }
  }
}

void LevelEditor::refresh() {
  if (!session) return;
  const LevelDraft& d = session->draft;
  if (d.mode != builtMode_) buildCells();
  for (size_t r = 0; r < cells_.size(); ++r)
    for (size_t c = 0; c < cells_[r].size(); ++c) {
      SpriteRenderer* cell = cells_[r][c].get();
      if (!cell) continue;
      size_t code = static_cast<size_t>(d.code({static_cast<int32_t>(r), static_cast<int32_t>(c)}));
      cell->sprite = code < codeSprites.size() ? codeSprites[code] : Sprite{};
      // The dad dragon is drawn larger than a cell: over its neighbours.
      cell->sortingOrder = code == 8 ? 1 : 0;
    }
  seatBoard();
  setText(txtTitle, "EDIT LEVEL " + std::to_string(session->level()));
  setText(txtMode, d.mode == GAME_ROUND ? "ROUND" : "CLASSIC");
  setText(txtLimit, std::to_string(d.limit));
  setText(txtMessage, session->message);
  size_t chosen = static_cast<size_t>(session->selectedCode);
  if (paletteMarker && chosen < paletteTiles.size() && paletteTiles[chosen])
    paletteMarker->offset = paletteTiles[chosen]->offset;
  showCheck();
}

// Finds the board's height without the scroll from the lowest filled cell, measured in the
// container's space. With the container at 0 and that ball at -10, the board goes to -2 + 10 = 8;
// with the ball at 20 the sum is -22, and boundTop, -16.3, wins. A round or empty board rests at
// boundTop.
float LevelEditor::restingY() const {
  if (!container || session->draft.mode == GAME_ROUND) return boundTop;
  HexGrid layout = grid();
  std::optional<float> lowest;
  for (int32_t r = 0; r < session->draft.placedRows(); ++r)
    for (int32_t c = 0; c < LevelDraft::kColumns; ++c)
      if (session->draft.code({r, c}) != 0) {
        float y = layout.localPosition(gridCell({r, c})).y;
        lowest = lowest ? std::min(*lowest, y) : y;
      }
  if (!lowest) return boundTop;
  // As the level's board does: it rises until its lowest ball is at boundOver, never
  // below its home height.
  return std::max(boundTop, boundOver - container->transform.localPosition.y - *lowest);
}

void LevelEditor::seatBoard() {
  if (!board) return;
  // With a step of 4 the scroll ends at 56 rows in classic mode and 26 in round mode, so switching
  // to round also pulls back a longer scroll.
  int32_t most = std::max(0, session->draft.placedRows() - scrollStep);
  session->scrollRows = std::clamp(session->scrollRows, 0, most);
  float x = session->draft.mode == GAME_ROUND ? roundBoardX : 0;
  float seat = restingY();
  board->transform.localPosition = {x, seat + spacing.ySizeBox * static_cast<float>(session->scrollRows), 0};
  // The scroll is left out, so the line scrolls along with the board. A seat of -16.3 gives -10.7
  // + 16.3 = 5.6 in the board's space.
  if (borderLine) borderLine->transform.localPosition.y = bottomBorderTop - seat;
}

float LevelEditor::boardY() const { return board ? board->transform.localPosition.y : 0; }

std::optional<Vec2> LevelEditor::cellWorld(Vec2i cell) const {
  HexGrid layout = grid();
  if (!container || !layout.contains(gridCell(cell)) || cell.x >= session->draft.placedRows()) return std::nullopt;
  Vec2 local = layout.localPosition(gridCell(cell));
  Vec3 w = container->transform.position();
  return Vec2{w.x + local.x, w.y + local.y};
}

// Picks the nearest centre by squared distance, starting from 0.25 for a reach of 0.5. Grid cells
// outside the table are passed over, so the margin of a round grid takes no paint.
std::optional<Vec2i> LevelEditor::cellAt(Vec2 world) const {
  if (!container) return std::nullopt;
  Vec3 local = container->transform.inverseTransformPoint({world, 0});
  HexGrid layout = grid();
  std::optional<Vec2i> best;
  float bestDistance = kReach * kReach;
  for (Vec2i cell : layout.cellsWithin({local.x, local.y}, kReach)) {
    Vec2 at = layout.localPosition(cell);
    float dx = at.x - local.x, dy = at.y - local.y, d = dx * dx + dy * dy;
    std::optional<Vec2i> t = tableCell(cell);
    if (t && d <= bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

// Judges the draft at its resting height, because the scroll moves only the view. Column 0 stands
// for its whole row. With the default sizes a ball starts too low when its centre is below -10.7 +
// 0.49 = -10.21.
std::string LevelEditor::problem() const {
  if (!session) return "no level is open";
  HexGrid layout = grid();
  float containerY = container ? container->transform.localPosition.y : 0;
  float rest = restingY();
  return session->draft.problem([&](int32_t row) {
    float y = rest + containerY + layout.localPosition(gridCell({row, 0})).y;
    return y - ballSize * 0.5f < bottomBorderTop;
  });
}

// Compares the whole draft with a copy taken before the change, so a change that alters nothing
// leaves the history, the check and the message alone.
void LevelEditor::edit(const std::function<void(LevelDraft&)>& change) {
  LevelDraft before = session->draft;
  change(session->draft);
  if (session->draft == before) return;
  session->history.record(before);
  changed();
}

// What was said of the draft before, the last check's result among it, no longer holds.
void LevelEditor::changed() {
  session->check.cancel();
  session->message.clear();
  refresh();
}

bool LevelEditor::paint(Vec2i cell, int32_t code) {
  if (!session) return false;
  bool changed = false;
  edit([&](LevelDraft& d) { changed = d.paint(cell, code); });
  return changed;
}

void LevelEditor::selectCode(int32_t code) {
  if (!session || code < LevelDraft::kFirstCode || code > LevelDraft::kLastCode) return;
  session->selectedCode = code;
  refresh();
}

bool LevelEditor::pointerOverUi() const {
  // The bh:: is needed: inside the class the bare name finds this member, which takes no
  // arguments.
  return bh::pointerOverUi(engine().renderer().lastDrawList(), engine().input().pointer());
}

void LevelEditor::paintUnderPointer() {
  Camera* camera = Camera::main();
  if (!camera) return;
  std::optional<Vec2i> cell = cellAt(camera->screenToWorld(engine().input().pointer()));
  // The secondary button is a rubber whatever the palette holds.
  int32_t painted = strokeButton_ == PointerButton::Secondary ? 0 : session->selectedCode;
  // One stroke is one edit: the board keeps its seat until the stroke ends.
  if (cell && session->draft.paint(*cell, painted)) {
    size_t r = static_cast<size_t>(cell->x), c = static_cast<size_t>(cell->y);
    size_t code = static_cast<size_t>(painted);
    if (r < cells_.size() && c < cells_[r].size() && cells_[r][c] && code < codeSprites.size()) {
      cells_[r][c]->sprite = codeSprites[code];
      cells_[r][c]->sortingOrder = code == 8 ? 1 : 0;
    }
  }
}

void LevelEditor::beginStroke() {
  const Input& input = engine().input();
  for (PointerButton button : {PointerButton::Primary, PointerButton::Secondary})
    if (input.pressedThisFrame(button) && !pointerOverUi()) {
      stroke_ = true;
      strokeButton_ = button;
      beforeStroke_ = session->draft;
      return;
    }
}

void LevelEditor::endStroke() {
  stroke_ = false;
  if (session->draft == beforeStroke_) return;
  session->history.record(beforeStroke_);
  changed();
}

void LevelEditor::update() {
  if (!session) return;
  const Input& input = engine().input();
  // Begin, paint and end run in this order so that a press and release within one frame still
  // paints its cell and is recorded.
  if (!stroke_) beginStroke();
  if (stroke_ && (input.held(strokeButton_) || input.releasedThisFrame(strokeButton_))) paintUnderPointer();
  if (stroke_ && !input.held(strokeButton_)) endStroke();
  if (session->check.state() == LevelCheck::State::Running) {
    session->check.poll();
    showCheck();
  }
}

void LevelEditor::showCheck() {
  const LevelCheck& check = session->check;
  const CheckSummary& s = check.summary();
  if (checkFill) {
    bool shown = check.state() == LevelCheck::State::Running || check.state() == LevelCheck::State::Done;
    // At least 1 wide while shown, so a run with no game finished is visible; a fillWidth of 200
    // at progress 0.4 gives 80.
    checkFill->size.x = shown ? std::max(1.0f, fillWidth * check.progress()) : 0;
  }
  switch (check.state()) {
    case LevelCheck::State::Idle:
      setText(txtCheck, "Check plays the level from " + std::to_string(LevelCheck::kSeeds) + " seeds");
      break;
    case LevelCheck::State::Running:
      setText(txtCheck, "Checking: " + std::to_string(s.games()) + " of " + std::to_string(LevelCheck::kSeeds) +
                            " games played");
      break;
    case LevelCheck::State::Done: setText(txtCheck, resultText(s)); break;
    case LevelCheck::State::Failed: setText(txtCheck, check.message()); break;
  }
}

void LevelEditor::tapSave() {
  if (!session) return;
  session->save(problem());
  refresh();
}

void LevelEditor::tapCheck() {
  if (!session) return;
  if (std::string why = problem(); !why.empty()) {
    session->message = "Cannot check: " + why;
  } else {
    // The result can be ignored: a failed start leaves the state Failed, and refresh shows the
    // reason through showCheck.
    session->check.start(checkerPath, session->level(), session->draft.text());
    session->message.clear();
  }
  refresh();
}

void LevelEditor::tapPlay() {
  if (!session) return;
  std::string why = problem();
  std::string error;
  if (why.empty() && !session->tryFolder.write(session->level(), session->draft.text(), &error)) why = error;
  if (!why.empty()) {
    session->message = "Cannot play: " + why;
    refresh();
    return;
  }
  // Resources come from the scratch folder until start sets the real root again. The folder is
  // removed with tryFolder, so it must live on while the level is read.
  engine().resources().setRoot(session->tryFolder.root());
  Progress::of(engine()).currentLevel = LevelStruct(GAME_CLASSIC, session->level());
  engine().loadScene(playScene);
}

void LevelEditor::tapShare() {
  if (!session) return;
  if (std::string why = problem(); !why.empty()) {
    session->message = "Cannot share: " + why;
    refresh();
    return;
  }
  // The level sits after the #, which browsers do not send to the server, so the page itself has
  // to read it.
  std::string link = sharePage + "#level=" + LevelCode::encode(session->draft.text());
  engine().log("share: " + link);
  session->message = (engine().application().copyText(link) ? "Link copied: " : "Share this link: ") + link;
  refresh();
}

void LevelEditor::tapUndo() {
  if (!session) return;
  // Undo and redo write the draft directly; going through edit would record the step as a new
  // change.
  if (session->history.undo(&session->draft)) changed();
}

void LevelEditor::tapRedo() {
  if (!session) return;
  if (session->history.redo(&session->draft)) changed();
}

void LevelEditor::tapMode() {
  if (!session) return;
  // Only the mode changes: codes in rows 30 to 59 stay in the draft while round mode hides them,
  // and show again on the way back.
  edit([](LevelDraft& d) { d.mode = d.mode == GAME_ROUND ? GAME_CLASSIC : GAME_ROUND; });
}

void LevelEditor::tapLimitUp() {
  if (!session) return;
  // At kMaxLimit the draft stays equal, so edit records nothing; tapLimitDown does the same at 1.
  edit([](LevelDraft& d) { d.limit = std::min(kMaxLimit, d.limit + 1); });
}

void LevelEditor::tapLimitDown() {
  if (!session) return;
  edit([](LevelDraft& d) { d.limit = std::max(1, d.limit - 1); });
}

void LevelEditor::tapUseSuggestion() {
  if (!session || session->check.state() != LevelCheck::State::Done) return;
  // Copied out as a number, since a changed limit cancels the check and its summary is forgotten.
  int32_t suggested = std::clamp(session->check.summary().suggestedLimit(), 1, kMaxLimit);
  edit([suggested](LevelDraft& d) { d.limit = suggested; });
}

void LevelEditor::tapScrollUp() {
  if (!session) return;
  // May leave the range here, as 2 - 4 = -2 does; seatBoard brings it back to 0.
  session->scrollRows -= scrollStep;
  seatBoard();
}

void LevelEditor::tapScrollDown() {
  if (!session) return;
  session->scrollRows += scrollStep;
  seatBoard();
}

}  // namespace bh
