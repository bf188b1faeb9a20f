/*
 * Keeps every opened link in order; a count of those already taken lets takeNewLinks hand out each
 * link once.
 */
#include "platform/app/RecordingApplication.h"

namespace bh {

void RecordingApplication::openURL(const std::string& url) {
  links_.push_back(url);
  if (log_) log_("link: " + url);
}

std::vector<std::string> RecordingApplication::takeNewLinks() {
  std::vector<std::string> fresh(links_.begin() + static_cast<std::ptrdiff_t>(taken_), links_.end());
  taken_ = links_.size();
  return fresh;
}

}  // namespace bh
