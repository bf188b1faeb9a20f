#pragma once
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace bh {

/// The app when no platform runs one (tests, the simulator): links are logged as
/// "link: URL" and kept instead of opened.
class RecordingApplication : public Application {
 public:
  explicit RecordingApplication(LogSink log, std::string identifier = {})
      : log_(std::move(log)), identifier_(std::move(identifier)) {}

  void openURL(const std::string& url) override;
  std::string identifier() const override { return identifier_; }

  /// Every link opened so far, oldest first.
  const std::vector<std::string>& links() const { return links_; }
  /// The links opened since the last call.
  std::vector<std::string> takeNewLinks();

 private:
  LogSink log_;
  std::string identifier_;
  std::vector<std::string> links_;
  size_t taken_ = 0;
};

}  // namespace bh
