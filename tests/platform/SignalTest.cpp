#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Signal.h"

using namespace bh;

TEST(Signal, callsTheLiveListenersInTheOrderTheyConnected) {
  Signal<int> scored;
  std::string heard;
  Object hud;
  // On the heap so that it can be destroyed before the signal, without a disconnect.
  auto controller = std::make_unique<Object>();
  scored.connect(*controller, [&](int points) { heard += "controller " + std::to_string(points) + ";"; });
  scored.connect(hud, [&](int points) { heard += "hud " + std::to_string(points) + ";"; });
  scored.emit(8);
  EXPECT_EQ(heard, "controller 8;hud 8;");

  controller.reset();
  heard.clear();
  scored.emit(2);
  EXPECT_EQ(heard, "hud 2;") << "a destroyed listener hears nothing";
}

// A handler that ends another listener's connection, its own, or makes a new one while
// the signal walks its list.
TEST(Signal, handlersMayConnectAndDisconnectWhileItEmits) {
  Signal<> shotEnded;
  std::string heard;
  Object first, second, late;
  shotEnded.connect(first, [&] {
    heard += "first;";
    shotEnded.disconnect(second);
    shotEnded.disconnect(first);
    shotEnded.connect(late, [&] { heard += "late;"; });
  });
  shotEnded.connect(second, [&] { heard += "second;"; });
  shotEnded.emit();
  EXPECT_EQ(heard, "first;") << "the disconnected listener is skipped, the new one waits";

  heard.clear();
  shotEnded.emit();
  // Both earlier listeners stay disconnected, and the one connected during the first emit is now
  // called.
  EXPECT_EQ(heard, "late;");
}

// A run-wide signal outlives a listener each level and may never emit: what a dead
// listener connected must not pile up.
TEST(Signal, aNewConnectionDropsTheHandlersOfListenersThatDied) {
  Signal<bool> optionChanged;
  Object runWide;
  optionChanged.connect(runWide, [](bool) {});
  auto held = std::make_shared<int>(0);
  for (int level = 0; level < 3; ++level) {
    auto scene = std::make_unique<Object>();
    optionChanged.connect(*scene, [held](bool) {});
    EXPECT_EQ(held.use_count(), 2) << "level " << level << ": only this scene's handler holds it";
  }
  auto next = std::make_unique<Object>();
  optionChanged.connect(*next, [](bool) {});
  EXPECT_EQ(held.use_count(), 1) << "every dead scene's handler is gone";
}
