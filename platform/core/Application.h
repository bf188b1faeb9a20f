#pragma once
#include <string>

#include "platform/core/Signal.h"

namespace bh {

/// The app around the game, as the platform runs it: links out, its identifier, the
/// frame-rate and screen-sleep wishes, and the news that it pauses or quits.
class Application {
 public:
  virtual ~Application() = default;

  /// Opens a web link outside the game (the desktop's browser; the simulator records it).
  virtual void openURL(const std::string& url) = 0;
  /// The app's package identifier, as the platform reports it.
  virtual std::string identifier() const = 0;
  /// Puts text on the system's clipboard; false where there is none to use.
  virtual bool copyText(const std::string& text) { return false; }

  /// Frames per second the loop aims at.
  int targetFrameRate = 60;
  /// The screen never dims while the app runs.
  bool neverSleep = false;

  /// The app went to the background (true) or came back (false).
  Signal<bool> pauseChanged;
  /// The app is about to quit: the last moment to save.
  Signal<> quitting;
};

}  // namespace bh
