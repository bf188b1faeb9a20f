#pragma once
// Runs a simulator script in-process and hands back its dumps.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helpers/Json.h"
#include "sim/Simulator.h"

namespace testsim {

inline std::string testAssets() { return BUBBLEHATCH_TEST_ASSETS; }
inline std::string gameAssets() { return BUBBLEHATCH_GAME_ASSETS; }

struct Run {
  bool ok = false;
  std::string errors;
  std::vector<testjson::Value> dumps;
  const testjson::Value& last() const { return dumps.back(); }
};

/// Whether the dump's sounds include the named audio source.
inline bool played(const testjson::Value& dump, const std::string& source) {
  for (const testjson::Value& s : dump["sounds"].a)
    if (s.s == source) return true;
  return false;
}

/// Whether any dump of the run reports the named audio source.
inline bool played(const Run& r, const std::string& source) {
  for (const testjson::Value& d : r.dumps)
    if (played(d, source)) return true;
  return false;
}

inline Run run(bh::sim::Simulator& sim, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  Run r;
  r.ok = sim.runScript(in, out, err);
  r.errors = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) r.dumps.push_back(testjson::parse(line));
  return r;
}

inline Run run(const std::string& script, std::string assets = testAssets(), uint32_t seed = 1) {
  bh::sim::SimOptions options;
  options.assets = std::move(assets);
  options.seed = seed;
  bh::sim::Simulator sim(options);
  return run(sim, script);
}

}  // namespace testsim
