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
  std::cerr << "usage: bubblehatch-sim [--assets DIR] [--seed N] [--store PATH|:memory:]\n"
               "                      [--screenshot FILE.png] [SCRIPT]\n"
               "commands: level N, scene N, frames N, wait S, until ready|idle, press X Y, move X Y,\n"
               "          release, shoot X Y, tap NAME, store KEY VALUE, dump\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  bh::sim::SimOptions options;
  options.assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string script;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--assets" || a == "--seed" || a == "--store" || a == "--screenshot") {
      const char* v = next();
      if (!v) return usage();
      if (a == "--assets") options.assets = v;
      else if (a == "--screenshot") screenshot = v;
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
  options.offscreen = !screenshot.empty();
  bh::sim::Simulator sim(options);
  std::ifstream file;
  if (!script.empty()) {
    file.open(script);
    if (!file) {
      std::cerr << "sim: cannot read script " << script << "\n";
      return 1;
    }
  }
  bool ok = sim.runScript(script.empty() ? std::cin : file, std::cout, std::cerr);
  std::string error;
  if (ok && !screenshot.empty() && !sim.screenshot(screenshot, &error)) {
    std::cerr << "sim: " << error << "\n";
    return 1;
  }
  return ok ? 0 : 1;
}
