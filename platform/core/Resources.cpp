/*
 * Turns a resource name into a path under the root and reads that file whole into a string.
 * Opening, type, size and content are checked in turn, and the first check to fail ends the read
 * with no text and a reason in the caller's fault. An empty regular file passes them all and gives
 * an empty string, not nothing.
 */
#include "platform/core/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bh {

namespace {

// Returns the empty result itself, so a failed check can report and leave in one statement; a null
// fault drops the reason.
std::optional<std::string> refuse(TextFault* fault, std::string why, bool missing = false) {
  if (fault) *fault = {missing, std::move(why)};
  return std::nullopt;
}

// Closes the descriptor on every way out of the read; a copy would close the same number twice.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string Resources::filePath(const std::string& relative) const {
  // An absolute relative replaces the root instead of being joined to it.
  return (std::filesystem::path(root_) / relative).string();
}

std::optional<std::string> Resources::loadText(const std::string& path, TextFault* fault) const {
  return readText(filePath(path + ".txt"), fault);
}

std::optional<std::string> Resources::readText(const std::string& file, TextFault* fault) {
  // Non-blocking, so that a pipe opens at once and is then refused as no regular file.
  FileHandle in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (in.fd() < 0) {
    // Saved first, since building the message may change errno.
    int err = errno;
    // ENOTDIR means a parent in the path is no folder, so the file counts as missing too.
    if (err == ENOENT || err == ENOTDIR) return refuse(fault, "does not exist", true);
    return refuse(fault, std::string("cannot be read: ") + std::strerror(err));
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks hold for the very file read below
  // even if the path is replaced meanwhile.
  if (::fstat(in.fd(), &st) != 0) return refuse(fault, std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return refuse(fault, "is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return refuse(fault, "is not a regular file (a pipe or a device?)");
  std::string tooLong = "is longer than " + std::to_string(kMaxTextBytes) + " bytes, far more than any text file here";
  if (static_cast<uintmax_t>(st.st_size) > kMaxTextBytes) return refuse(fault, tooLong);
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(in.fd(), buffer, sizeof buffer);
    // A signal cut the read short before any byte came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refuse(fault, std::string("cannot be read: ") + std::strerror(errno));
    if (got == 0) break;
    // The file may have grown since it was measured.
    if (text.size() + static_cast<size_t>(got) > kMaxTextBytes) return refuse(fault, tooLong);
    text.append(buffer, static_cast<size_t>(got));
  }
  if (text.find('\0') != std::string::npos) return refuse(fault, "holds a NUL byte, so it is binary, not text");
  return text;
}

}  // namespace bh
