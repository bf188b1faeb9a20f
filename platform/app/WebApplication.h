#pragma once
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace bh {

/// The app in a browser page: links open in a new tab, with the desktop's rule of which
/// links may open at all.
class WebApplication : public Application {
 public:
  /// identifier: the app's package identifier (a setting).
  explicit WebApplication(std::string identifier, LogSink log = writeLog);

  void openURL(const std::string& url) override;
  std::string identifier() const override { return identifier_; }
  /// The page's clipboard, where the browser offers one (a secure page).
  bool copyText(const std::string& text) override;

 private:
  std::string identifier_;
  LogSink log_;
};

}  // namespace bh
