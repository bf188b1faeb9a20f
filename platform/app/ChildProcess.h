#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace bh {

/// A program run beside the game, started from an argument vector (never through a
/// shell), whose output is read a line at a time without ever blocking the frame. The
/// program and whatever it starts are stopped when this goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  /// Starts program (a path) with args after its name; false with the reason in error.
  bool start(const std::string& program, const std::vector<std::string>& args, std::string* error);
  /// Whole lines the program wrote to its output since the last call (its error output
  /// in errors, when given); never waits.
  std::vector<std::string> takeLines(std::vector<std::string>* errors = nullptr);
  /// Whether the program has ended; its exit status (128 + signal when killed) in status.
  bool finished(int* status);
  bool running() const { return pid_ > 0; }
  /// Stops the program now and waits for it.
  void stop();

 private:
  struct Stream {
    int fd = -1;
    std::string pending;
  };
  static void drain(Stream& s, std::vector<std::string>* lines);
  void closeStreams();

  pid_t pid_ = -1;
  Stream out_, err_;
};

/// The path of a program in the folder of the running one (the game's build folder);
/// empty when the running program's path cannot be told.
std::string programBeside(const std::string& name);

}  // namespace bh
