// Writes the bake's list from a tour of the game, or with --check says what the list
// misses or has too many of: bubblehatch-bake-list [--check] ASSETS_DIR LIST_FILE.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/bake/Tour.h"

namespace {

constexpr const char* kRemake = "make bake-list";

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Prints each request the tour asks for that listed lacks, and each listed it does not ask
// for; true when they are the same.
bool same(const char* part, const std::map<std::string, std::string>& asked, const std::vector<std::string>& listed) {
  std::vector<std::string> want = sorted([&] {
    std::vector<std::string> v;
    for (const auto& [key, request] : asked) v.push_back(request);
    return v;
  }()), have = sorted(listed), extra;
  std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
  bool ok = extra.empty();
  for (const auto& [key, request] : asked) {
    if (std::binary_search(have.begin(), have.end(), request)) continue;
    std::cerr << "bake list: the " << part << " lacks \"" << request << "\" (the art's \"" << key << "\")\n";
    ok = false;
  }
  for (const std::string& request : extra)
    std::cerr << "bake list: the " << part << " has \"" << request << "\", which the game no longer asks for there\n";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::cerr << "usage: bubblehatch-bake-list [--check] ASSETS_DIR LIST_FILE\n";
    return 2;
  }
  const std::string assets = argv[argc - 2], path = argv[argc - 1];
  bh::bake::TourArt tour;
  std::string error;
  if (!bh::bake::tourGame(assets, &tour, &error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (check) {
    bh::bake::BakeList listed;
    if (!bh::bake::readBakeList(path, &listed, &error)) {
      std::cerr << error << "\n";
      return 1;
    }
    bool ok = same("start", tour.start, listed.start);
    ok = same("rest", tour.rest, listed.rest) && ok;
    if (!ok) std::cerr << "bake list: " << path << " is not what the game asks for; run `" << kRemake << "`\n";
    return ok ? 0 : 1;
  }
  std::ofstream out(path);
  out << bh::bake::bakeListText(tour.list());
  if (!out.flush()) {
    std::cerr << "bake list: cannot write " << path << "\n";
    return 1;
  }
  std::cout << "bake list: " << tour.start.size() << " requests for the start and " << tour.rest.size()
            << " more into " << path << "\n";
  return 0;
}
