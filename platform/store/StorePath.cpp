#include "platform/store/StorePath.h"

#include <cstdlib>

namespace bh {

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

std::string defaultStorePath() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  std::string xdg = env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/bubblehatch/progress.db";
  std::string home = env("HOME");
  if (!home.empty()) return home + "/.local/share/bubblehatch/progress.db";
  return "progress.db";
}

}  // namespace bh
