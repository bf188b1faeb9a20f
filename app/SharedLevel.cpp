/*
 * Turns a shared code into a playable level file, and finds such a code in a page address's
 * fragment.
 */
#include "app/SharedLevel.h"

#include <optional>
#include <sstream>

#include "board/LevelCode.h"

namespace bh {

bool SharedLevel::open(const std::string& code, std::string* error) {
  std::string why;
  std::optional<std::string> text = LevelCode::decode(code, &why);
  if (text && folder_.write(kLevel, *text, &why)) return true;
  *error = text ? "The shared level cannot be played: " + why
                : "This shared level's code cannot be played: " + why + ". Ask for the link again.";
  return false;
}

std::string levelCodeOfFragment(const std::string& fragment) {
  std::istringstream pairs(fragment);
  std::string pair;
  // The first match wins: "a=1&level=XYZ" gives "XYZ".
  while (std::getline(pairs, pair, '&'))
    if (pair.rfind("level=", 0) == 0) return pair.substr(6);
  return "";
}

}  // namespace bh
