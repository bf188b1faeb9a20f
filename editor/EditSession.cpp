/*
 * Moves one level between its text file and the draft being edited, leaving the outcome in
 * message. Opening parses the file at the draft's table size, and a parse error still yields a
 * draft. Saving writes a scratch file beside the target and renames it over, unless the caller
 * passes a reason to refuse.
 */
#include "editor/EditSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "board/LevelFileParser.h"

namespace bh {

namespace fs = std::filesystem;

EditSession::EditSession(int32_t level, std::string assetRoot) : level_(level), assetRoot_(std::move(assetRoot)) {}

std::string EditSession::filePath() const {
  return (fs::path(assetRoot_) / "Levels" / (std::to_string(level_) + ".txt")).string();
}

void EditSession::open() {
  std::string name = "Levels/" + std::to_string(level_) + ".txt";
  std::ifstream in(filePath(), std::ios::binary);
  if (!in) {
    // A file that cannot be opened gives a blank draft, and nothing is created on disk until save.
    draft = LevelDraft();
    message = "New level: " + name + " is written on Save";
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  LevelFileParser parser;
  parser.rows = LevelDraft::kRows;
  parser.columns = LevelDraft::kColumns;
  LevelFile file = parser.parse(text.str());
  draft = LevelDraft::fromFile(file);
  message = file.ok ? "Opened " + name
                    : name + " line " + std::to_string(file.errorLine) + ": " + file.error + "; its grid was not read";
}

bool EditSession::save(const std::string& problem) {
  std::string name = "Levels/" + std::to_string(level_) + ".txt";
  if (!problem.empty()) {
    message = "Not saved: " + problem;
    return false;
  }
  fs::path target = filePath();
  fs::path scratch = target;
  scratch += ".saving";
  std::error_code failed;
  fs::create_directories(target.parent_path(), failed);
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out << draft.text();
    // Flushing here brings a late write error, such as a full disk, into the stream state tested
    // next.
    out.flush();
    if (!out) failed = std::make_error_code(std::errc::io_error);
  }
  // The old file stays until the new one is whole.
  if (!failed) fs::rename(scratch, target, failed);
  if (failed) {
    fs::remove(scratch, failed);
    message = "Not saved: cannot write " + target.string();
    return false;
  }
  message = "Saved " + name;
  return true;
}

}  // namespace bh
