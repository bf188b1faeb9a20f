#pragma once
#include <string_view>

namespace bh::content {

/// The text of the data file assets/art/<name> as the build found it (empty for a name
/// there is no file of).
std::string_view artDataText(std::string_view name);

}  // namespace bh::content
