// bubblehatch-sim: plays the game headless from a script (a file or stdin).
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/Simulator.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

namespace {
int usage() {
  std::cerr << "usage: bubblehatch-sim [--assets DIR] [--seed N] [--store PATH|:memory:] [SCRIPT]\n"
               "commands: level N, scene N, frames N, wait S, until ready|idle, press X Y, move X Y,\n"
               "          release, shoot X Y, tap NAME, store KEY VALUE, dump\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  bh::sim::SimOptions options;
  options.assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--assets" || a == "--seed" || a == "--store") {
      const char* v = next();
      if (!v) return usage();
      if (a == "--assets") options.assets = v;
      else if (a == "--store") options.store = v;
      else options.seed = static_cast<uint32_t>(std::strtoul(v, nullptr, 10));
    } else if (a == "-h" || a == "--help") {
      return usage();
    } else if (script.empty()) {
      script = a;
    } else {
      return usage();
    }
  }
  bh::sim::Simulator sim(options);
  if (script.empty()) return sim.runScript(std::cin, std::cout, std::cerr) ? 0 : 1;
  std::ifstream in(script);
  if (!in) {
    std::cerr << "sim: cannot read script " << script << "\n";
    return 1;
  }
  return sim.runScript(in, std::cout, std::cerr) ? 0 : 1;
}
