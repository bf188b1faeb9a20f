/*
 * Reads arguments strictly, through one cursor and one error. The caller calls next, looks at
 * current, and for a flag asks for its value, which moves the cursor onto that value. A refusal
 * stores its reason, and next then returns false.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace bh {

std::optional<int64_t> readInteger(std::string_view text, int64_t min, int64_t max) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [stop, rc] = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || rc != std::errc() || stop != end || v < min || v > max) return std::nullopt;
  return v;
}

// strtod because floating from_chars is missing from the web build's library.
std::optional<double> readDecimal(std::string_view text, double min, double max) {
  // strtod needs a closing NUL, which a string_view need not have. It would also skip leading
  // blanks, so they are refused first.
  std::string owned(text);
  if (owned.empty() || std::isspace(static_cast<unsigned char>(owned[0]))) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(owned.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || v < min || v > max) return std::nullopt;
  return v;
}

bool CommandLine::next() {
  if (!error_.empty()) return false;
  // The first call stays on argument 0; after text has taken a value, this steps past it.
  if (started_) ++at_;
  started_ = true;
  return at_ < args_.size();
}

bool CommandLine::text(std::string* out) {
  if (at_ + 1 >= args_.size() || args_[at_ + 1].empty())
    return refuse(current() + " needs a value");
  *out = args_[++at_];
  return true;
}

bool CommandLine::integerValue(int64_t min, int64_t max, int64_t* out) {
  // Copied now, since text moves current on to the value.
  std::string flag = current();
  std::string value;
  if (!text(&value)) return false;
  std::optional<int64_t> v = readInteger(value, min, max);
  if (!v)
    return refuse(flag + " expects a whole number from " + std::to_string(min) + " to " +
                  std::to_string(max) + ", not '" + value + "'");
  *out = *v;
  return true;
}

bool CommandLine::unknown() {
  return refuse(isFlag() ? "unknown flag " + current() : "unexpected argument '" + current() + "'");
}

bool CommandLine::refuse(std::string why) {
  error_ = std::move(why);
  return false;
}

}  // namespace bh
