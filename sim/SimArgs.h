#pragma once
#include <string>
#include <vector>

#include "sim/Simulator.h"

namespace bh::sim {

/// What the simulator's command line asks for.
struct SimArgs {
  SimOptions options;
  /// A script file; empty reads stdin.
  std::string script;
  std::string screenshot;
  bool help = false;
};

/// Reads the simulator's flags over the defaults already in out; false with the reason in
/// error.
bool parseSimArgs(std::vector<std::string> args, SimArgs* out, std::string* error);

inline constexpr const char* kSimUsage =
    "usage: bubblehatch-sim [--assets DIR] [--seed N] [--store PATH|:memory:]\n"
    "                      [--width W --height H] [--screenshot FILE.png] [--checker PATH] [SCRIPT]\n"
    "commands: level N, scene N, frames N, wait S, until ready|idle|checked [S],\n"
    "          press X Y [secondary], move X Y, release, shoot X Y, tap NAME,\n"
    "          store KEY VALUE, edit N, paint ROW COL CODE, dump\n";

}  // namespace bh::sim
