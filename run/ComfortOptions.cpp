/*
 * Keeps the comfort options in memory and in the store. awake loads them, set writes the store
 * first and then emits changed, and follow turns that signal into calls with the current value.
 * The static readers ask the live options object, or the store when there is none.
 */
#include "run/ComfortOptions.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/store/Store.h"

namespace bh {

namespace {

struct Entry {
  const std::string& key;
  bool byDefault;
};

// In the order of Comfort. The symbols already tell colours apart, so they start on.
const Entry kEntries[] = {
    {ComfortOptions::KEY_LEFT_HANDED, false},  {ComfortOptions::KEY_REDUCED_MOTION, false},
    {ComfortOptions::KEY_BALL_SYMBOLS, true},  {ComfortOptions::KEY_HIGH_CONTRAST, false},
    {ComfortOptions::KEY_FULL_AIM_PATH, true},
};

// No bounds check: a new Comfort value needs a row at the same position in kEntries, and a larger
// kCount.
const Entry& entryOf(Comfort option) { return kEntries[static_cast<int>(option)]; }

}  // namespace

void ComfortOptions::awake() {
  if (!engine().services().claim(this)) return;
  gameObject()->keepAcrossScenes();
  for (int i = 0; i < kCount; ++i) values_[i] = stored(engine().store(), static_cast<Comfort>(i));
}

void ComfortOptions::set(Comfort option, bool value) {
  Store& store = engine().store();
  store.setInt(keyOf(option), value ? 1 : 0);
  store.flush();
  // Tested after the store write, so an unchanged value is still stored but emits nothing.
  if (values_[index(option)] == value) return;
  values_[index(option)] = value;
  changed.emit(option);
}

bool ComfortOptions::current(Comfort option) {
  if (const ComfortOptions* options = maybeService<ComfortOptions>()) return options->on(option);
  return stored(bh::engine().store(), option);
}

void ComfortOptions::follow(const Object& listener, Comfort option, std::function<void(bool)> show) {
  show(current(option));
  if (ComfortOptions* options = maybeService<ComfortOptions>())
    options->changed.connect(listener, [option, show = std::move(show)](Comfort changed) {
      // The signal carries only the option; set updates values_ before emitting, so current
      // returns the new value.
      if (changed == option) show(current(option));
    });
}

bool ComfortOptions::stored(const Store& store, Comfort option) {
  const Entry& e = entryOf(option);
  // A stored number other than 1 reads as off, even where the default is on.
  return store.getInt(e.key, e.byDefault ? 1 : 0) == 1;
}

const std::string& ComfortOptions::keyOf(Comfort option) { return entryOf(option).key; }

}  // namespace bh
