/*
 * Lets a script read and change the level editor without touching its screen: one function writes
 * the editor's state as JSON, one puts a cell code into the edited table, one tells whether a
 * check is running. All three find the editor through the same lookup, which counts it as open
 * only when it has a session. Nothing is kept here between calls, so each answer comes from the
 * live session.
 */
#include "sim/EditorDump.h"

#include "editor/LevelEditor.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "sim/Json.h"

namespace bh::sim {

namespace {

// The switch has no default, so a compiler can warn when a new state has no name here. Such a
// state would be written as "idle".
const char* stateName(LevelCheck::State s) {
  switch (s) {
    case LevelCheck::State::Idle: return "idle";
    case LevelCheck::State::Running: return "running";
    case LevelCheck::State::Done: return "done";
    case LevelCheck::State::Failed: return "failed";
  }
  return "idle";
}

// Starts with a key, so the writer must be inside an open object when this is called.
void writeCheck(JsonWriter& j, const LevelCheck& check) {
  const CheckSummary& s = check.summary();
  j.key("check").beginObject()
      .key("state").value(stateName(check.state()))
      .key("progress").value(check.progress())
      .key("games").value(s.games())
      .key("wins").value(s.wins())
      .key("winRate").value(s.winRate())
      .key("stars").beginArray();
  for (int32_t n : s.stars()) j.value(n);
  j.endArray()
      .key("medianStars").value(s.medianStars())
      .key("medianShots").value(s.medianShots())
      .key("suggestedLimit").value(s.suggestedLimit())
      .key("failure").value(s.failure())
      .key("message").value(check.message())
      .endObject();
}

// Also null when the editor object exists but has no session, so callers may use session without
// testing it.
LevelEditor* editorOf(Engine& engine) {
  LevelEditor* editor = engine.findObjectOfType<LevelEditor>();
  return editor && editor->session ? editor : nullptr;
}

}  // namespace

void writeEditor(JsonWriter& j, Engine& engine) {
  // The key goes out before the lookup, so the member is there in both cases, as an object or as
  // null.
  j.key("editor");
  const LevelEditor* editor = editorOf(engine);
  if (!editor) {
    j.null();
    return;
  }
  const EditSession& s = *editor->session;
  j.beginObject()
      .key("level").value(s.level())
      .key("file").value(s.filePath())
      .key("gameMode").value(static_cast<int>(s.draft.mode))
      .key("limit").value(s.draft.limit)
      .key("selectedCode").value(s.selectedCode)
      .key("canUndo").value(s.history.canUndo())
      .key("canRedo").value(s.history.canRedo())
      .key("message").value(s.message)
      .key("problem").value(editor->problem())
      .key("boardY").value(editor->boardY())
      .key("scrollRows").value(s.scrollRows)
      .key("cells").beginArray();
  // Cells of code 0 are left out: if only row 2, column 3 is filled, with code 5, the array has
  // that single entry.
  for (int32_t r = 0; r < LevelDraft::kRows; ++r)
    for (int32_t c = 0; c < LevelDraft::kColumns; ++c)
      if (int32_t code = s.draft.code({r, c}); code != 0) {
        j.beginObject().key("row").value(r).key("col").value(c).key("code").value(code);
        // A round level's file may hold rows past those its board places: no place.
        if (std::optional<Vec2> at = editor->cellWorld({r, c})) j.key("x").value(at->x).key("y").value(at->y);
        else j.key("x").null().key("y").null();
        j.endObject();
      }
  j.endArray();
  writeCheck(j, s.check);
  j.endObject();
}

bool paintCommand(Engine& engine, const std::vector<std::string>& args, std::string* error) {
  LevelEditor* editor = editorOf(engine);
  if (!editor) {
    *error = "paint: the level editor is not open (edit N opens it)";
    return false;
  }
  // With a wrong number of arguments all three stay empty, so the one refusal below covers count,
  // spelling and range.
  std::optional<int64_t> row, col, code;
  if (args.size() == 3) {
    row = readInteger(args[0], 0, LevelDraft::kRows - 1);
    col = readInteger(args[1], 0, LevelDraft::kColumns - 1);
    code = readInteger(args[2], LevelDraft::kFirstCode, LevelDraft::kLastCode);
  }
  if (!row || !col || !code) {
    *error = "paint: expects ROW COL CODE: a row from 0 to " + std::to_string(LevelDraft::kRows - 1) +
             ", a column from 0 to " + std::to_string(LevelDraft::kColumns - 1) + ", a cell code from 0 to 9";
    return false;
  }
  editor->paint({static_cast<int32_t>(*row), static_cast<int32_t>(*col)}, static_cast<int32_t>(*code));
  return true;
}

bool editorChecking(Engine& engine) {
  const LevelEditor* editor = editorOf(engine);
  return editor && editor->session->check.state() == LevelCheck::State::Running;
}

}  // namespace bh::sim
