// bubblehatch-sim: plays the game headless from a script (a file or stdin).
#include <fstream>
#include <iostream>
#include <string>

#include "art/paint/BakedAssets.h"
#include "sim/SimArgs.h"
#include "sim/Simulator.h"

#ifndef BUBBLEHATCH_DEFAULT_ASSETS
#define BUBBLEHATCH_DEFAULT_ASSETS "assets"
#endif

int main(int argc, char** argv) {
  bh::sim::SimArgs args;
  args.options.assets = BUBBLEHATCH_DEFAULT_ASSETS;
  std::string error;
  // The braces build the argument list from an iterator range that skips the program name. With
  // argc 0 the range starts at argv itself, so it is empty instead of starting past its end.
  if (!bh::sim::parseSimArgs({argc > 0 ? argv + 1 : argv, argv + argc}, &args, &error)) {
    std::cerr << "sim: " << error << "\n" << bh::sim::kSimUsage;
    return 2;
  }
  if (args.help) {
    std::cout << bh::sim::kSimUsage;
    return 0;
  }
  std::ifstream file;
  if (!args.script.empty()) {
    file.open(args.script);
    if (!file) {
      std::cerr << "sim: cannot read the script " << args.script << "\n";
      return 1;
    }
  }
  bh::content::useBakedAssets(BUBBLEHATCH_BAKED_DIR, [](const std::string& line) { std::cerr << "sim: " << line << "\n"; });
  bh::sim::Simulator sim(args.options);
  bool ok = sim.runScript(args.script.empty() ? std::cin : file, std::cout, std::cerr);
  // The screenshot is attempted only after a script that ran to its end, since it shows the state
  // the script left. Exit codes: 2 for bad arguments, 1 for a failed run or screenshot, 0
  // otherwise.
  if (ok && !args.screenshot.empty() && !sim.screenshot(args.screenshot, &error)) {
    std::cerr << "sim: " << error << "\n";
    return 1;
  }
  return ok ? 0 : 1;
}
