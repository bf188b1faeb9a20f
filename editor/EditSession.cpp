/*
 * Moves one level between its text file and the draft being edited. Opening clears any leftover
 * scratch file, then parses the level into the draft. Saving writes a scratch file, syncs it,
 * renames it over the level and syncs the folder, in that order, so a failure before the rename
 * leaves the old level untouched. Both report through message.
 */
#include "editor/EditSession.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "board/LevelFileParser.h"
#include "platform/core/Resources.h"

namespace bh {

namespace fs = std::filesystem;

namespace {

// Call it straight after the failing call, before another one can change errno.
std::string lastError() { return std::strerror(errno); }

// Writes the whole text to a new file and syncs it; false with the reason.
bool writeSynced(const fs::path& file, const std::string& text, std::string* why) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = lastError();
    return false;
  }
  bool ok = true;
  // write may take only part of the text: if 4096 of 5000 bytes go, the next round sends the other
  // 904. An interrupted call is repeated, and a result of 0 counts as failure so the loop cannot
  // spin.
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok) *why = lastError();
  // close comes first in the test so it runs on every path; its error is reported only when
  // nothing failed earlier.
  if (::close(fd) != 0 && ok) {
    *why = lastError();
    ok = false;
  }
  return ok;
}

// A rename is durable only once the folder that holds it is synced.
bool syncFolder(const fs::path& folder, std::string* why) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok) *why = lastError();
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

EditSession::EditSession(int32_t level, std::string assetRoot) : level_(level), assetRoot_(std::move(assetRoot)) {}

std::string EditSession::filePath() const {
  return (fs::path(assetRoot_) / "Levels" / (std::to_string(level_) + ".txt")).string();
}

// It shares the level's folder, and so its file system, which the rename needs to replace the file
// in one step.
std::string EditSession::scratchPath() const { return filePath() + ".saving"; }

void EditSession::open() {
  std::string name = "Levels/" + std::to_string(level_) + ".txt";
  // A save cut short leaves its scratch file; the level file itself is still whole.
  std::error_code ignored;
  fs::remove(scratchPath(), ignored);
  TextFault fault;
  std::optional<std::string> text = Resources(assetRoot_).loadText("Levels/" + std::to_string(level_), &fault);
  // Reset before the checks, so an unreadable file leaves a blank draft and not the previous one.
  draft = LevelDraft();
  if (!text) {
    message = fault.missing ? "New level: " + name + " is written on Save"
                            : name + " " + fault.why + "; Save writes a new level in its place";
    return;
  }
  LevelFileParser parser;
  // The parser needs the board's size before it parses.
  parser.rows = LevelDraft::kRows;
  parser.columns = LevelDraft::kColumns;
  LevelFile file = parser.parse(*text);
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
  fs::path scratch = scratchPath();
  std::error_code failed;
  fs::create_directories(target.parent_path(), failed);
  // Holds the folder error, because writeSynced is skipped when the folder could not be made.
  std::string why = failed.message();
  // The old file stays until the new one is whole on the disk.
  bool written = !failed && writeSynced(scratch, draft.text(), &why);
  if (written) {
    fs::rename(scratch, target, failed);
    why = failed.message();
  }
  if (!written || failed) {
    std::error_code ignored;
    fs::remove(scratch, ignored);
    message = "Not saved: cannot write " + target.string() + ": " + why;
    return false;
  }
  message = "Saved " + name;
  // The new file is already in place, so a failure here only adds to the message and the save
  // still counts.
  if (!syncFolder(target.parent_path(), &why)) message += " (its folder could not be synced: " + why + ")";
  return true;
}

}  // namespace bh
