#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

/// The whole of text as a decimal integer from min to max: an optional '-', digits, nothing
/// else (no blanks, no '+', no overflow).
std::optional<int64_t> readInteger(std::string_view text, int64_t min, int64_t max);
/// The whole of text as a finite decimal number from min to max.
std::optional<double> readDecimal(std::string_view text, double min, double max);

/// Reads a command line of "--flag value" pairs and loose arguments strictly: a flag's
/// value must be there and whole, and every refusal names the flag and what it expects.
class CommandLine {
 public:
  /// The arguments after the program's name.
  explicit CommandLine(std::vector<std::string> args) : args_(std::move(args)) {}

  /// Moves to the next argument; false at the end or once a value was refused.
  bool next();
  const std::string& current() const { return args_[at_]; }
  bool isFlag() const { return current().size() > 1 && current()[0] == '-'; }

  /// The current flag's value, which may not be empty.
  bool text(std::string* out);
  template <class T>
  bool integer(int64_t min, int64_t max, T* out) {
    int64_t v = 0;
    if (!integerValue(min, max, &v)) return false;
    *out = static_cast<T>(v);
    return true;
  }
  /// Refuses the current argument as not known here.
  bool unknown();

  /// Why the command line was refused; empty while it reads well.
  const std::string& error() const { return error_; }

 private:
  bool integerValue(int64_t min, int64_t max, int64_t* out);
  bool refuse(std::string why);

  std::vector<std::string> args_;
  size_t at_ = 0;
  bool started_ = false;
  std::string error_;
};

}  // namespace bh
