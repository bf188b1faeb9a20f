/*
 * Reads the simulator's command line into its options, one flag or script name at a time.
 * CommandLine walks the arguments, stores their values and collects the error, which decides the
 * result at the end.
 */
#include "sim/SimArgs.h"

#include <limits>

#include "platform/app/CommandLine.h"

namespace bh::sim {

bool parseSimArgs(std::vector<std::string> args, SimArgs* out, std::string* error) {
  CommandLine line(std::move(args));
  bool haveScript = false;
  while (line.next()) {
    const std::string& a = line.current();
    if (a == "-h" || a == "--help") {
      out->help = true;
      // Help succeeds at once, leaving later arguments unread.
      return true;
    }
    if (a == "--assets") line.text(&out->options.assets);
    else if (a == "--store") line.text(&out->options.store);
    else if (a == "--screenshot") line.text(&out->screenshot);
    else if (a == "--checker") line.text(&out->options.checker);
    else if (a == "--width") line.integer(90, 1000000, &out->options.width);
    else if (a == "--height") line.integer(160, 1000000, &out->options.height);
    else if (a == "--seed") line.integer(0, std::numeric_limits<uint32_t>::max(), &out->options.seed);
    else if (line.isFlag() || haveScript) line.unknown();
    else {
      out->script = a;
      haveScript = true;
    }
  }
  // Set after the loop, so the place of --screenshot among the flags doesn't matter.
  out->options.offscreen = !out->screenshot.empty();
  *error = line.error();
  return error->empty();
}

}  // namespace bh::sim
