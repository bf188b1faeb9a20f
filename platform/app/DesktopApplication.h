#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace bh {

/// Starts a program from an argument vector (no shell); false when it could not start.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

/// The app on the desktop: links open in the system's browser. Only web links
/// (http, https) and store links (market, itms-apps) open; anything else (files, other
/// programs' schemes) is logged and refused, since a link may come from outside.
class DesktopApplication : public Application {
 public:
  /// identifier: the app's package identifier (a setting); launch starts the browser.
  explicit DesktopApplication(std::string identifier, LogSink log = writeLog, Launcher launch = {});

  void openURL(const std::string& url) override;
  std::string identifier() const override { return identifier_; }
  /// SDL's clipboard, which needs the window's video system.
  bool copyText(const std::string& text) override;

  /// Whether a link is one the desktop may open.
  static bool mayOpen(const std::string& url);

 private:
  std::string identifier_;
  LogSink log_;
  Launcher launch_;
};

/// Starts argv[0] found on the PATH with posix_spawnp, without waiting for it.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace bh
