/*
 * Runs one child process at a time, with its output and error output on two pipes that the caller
 * polls. start first stops any earlier child; takeLines and finished then look without waiting,
 * and stop signals the child's process group, reaps the child and drops unread output. pid_ is
 * above 0 only while a child is still to be reaped.
 */
#include "platform/app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace bh {

namespace {

// Our ends never leak into other children, and reads never wait.
bool openPipe(int fds[2]) {
  // Close-on-exec does not carry over to the copies dup2 makes, so the child keeps these pipes
  // just as its stdout and stderr.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  return true;
}

int exitStatus(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args, std::string* error) {
  stop();
  int out[2], err[2];
  if (!openPipe(out)) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  if (!openPipe(err)) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(out[0]);
    close(out[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A group of its own, so stopping it stops the processes it starts too.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into words, so words must be full before this and outlive the spawn.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int failed = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  close(err[1]);
  // Stored before the failure check, so closeStreams closes the read ends then too.
  out_.fd = out[0];
  err_.fd = err[0];
  if (failed != 0) {
    closeStreams();
    *error = "cannot start " + program + ": " + std::strerror(failed);
    return false;
  }
  pid_ = pid;
  return true;
}

void ChildProcess::drain(Stream& s, std::vector<std::string>* lines) {
  if (s.fd < 0) return;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(s.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    s.pending.append(buffer, static_cast<size_t>(n));
  }
  // Text after the last newline waits in pending: "ab\ncd" gives "ab" and keeps "cd" for a later
  // read.
  for (size_t end; (end = s.pending.find('\n')) != std::string::npos;) {
    if (lines) lines->push_back(s.pending.substr(0, end));
    s.pending.erase(0, end + 1);
  }
}

std::vector<std::string> ChildProcess::takeLines(std::vector<std::string>* errors) {
  std::vector<std::string> lines;
  drain(out_, &lines);
  // Read even when errors is null, or a full error pipe would block the child.
  drain(err_, errors);
  return lines;
}

bool ChildProcess::finished(int* status) {
  if (pid_ <= 0) return false;
  int raw = 0;
  pid_t done = waitpid(pid_, &raw, WNOHANG);
  if (done == 0) return false;
  // A reaped pid may be given to another process, so stop must not signal it any more. A second
  // call returns false and leaves status alone.
  pid_ = -1;
  *status = done < 0 ? 1 : exitStatus(raw);
  return true;
}

void ChildProcess::stop() {
  if (pid_ > 0) {
    // The negative pid names the group that start made with the child as its leader.
    kill(-pid_, SIGTERM);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    pid_ = -1;
  }
  closeStreams();
}

void ChildProcess::closeStreams() {
  for (Stream* s : {&out_, &err_}) {
    if (s->fd >= 0) close(s->fd);
    s->fd = -1;
    s->pending.clear();
  }
}

std::string programBeside(const std::string& name) {
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) return "";
  return (self.parent_path() / name).string();
}

}  // namespace bh
