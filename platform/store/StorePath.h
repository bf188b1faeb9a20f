#pragma once
#include <string>

namespace bh {

/// Where progress is kept by default: $XDG_DATA_HOME/bubblehatch/progress.db, else
/// ~/.local/share/bubblehatch/progress.db, else progress.db in the current folder.
std::string defaultStorePath();

}  // namespace bh
