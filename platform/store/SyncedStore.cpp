/*
 * Passes a store's calls through and runs a hook after each flush, and opens a page's store with
 * that wrapper around it. openBrowserStore settles on memory or the SQLite file, and for the file
 * it replays the pending text on top. storeEntriesText writes that text and restoreStoreEntries
 * parses it, so the line form must change in both together.
 */
#include "platform/store/SyncedStore.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/store/MemoryStore.h"

namespace bh {

namespace {
// A float's bits as an integer and back (std::bit_cast is missing from the web's library).
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float floatOf(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}
}  // namespace

SyncedStore::SyncedStore(std::unique_ptr<Store> inner, FlushedHook onFlushed)
    : inner_(std::move(inner)), onFlushed_(std::move(onFlushed)) {}

void SyncedStore::flush() {
  inner_->flush();
  // The hook gets the inner store, and only once its flush has returned; an empty hook is skipped.
  if (onFlushed_) onFlushed_(*inner_);
}

std::unique_ptr<Store> openBrowserStore(const std::string& path, bool storageReady, StoreLog log,
                                        StoreLog notice, FlushedHook onFlushed, const std::string& pending) {
  if (!storageReady) {
    notice(kProgressNotKept);
    return std::make_unique<MemoryStore>();
  }
  std::unique_ptr<Store> store = openSqliteStore(path, log);
  // The SQLite store falls back to memory itself when the file cannot be used.
  if (dynamic_cast<MemoryStore*>(store.get())) {
    notice(kProgressNotKept);
    // Returned unwrapped: a memory store never runs onFlushed, and pending is not replayed into
    // it.
    return store;
  }
  auto synced = std::make_unique<SyncedStore>(std::move(store), std::move(onFlushed));
  if (!pending.empty()) {
    if (restoreStoreEntries(pending, *synced)) {
      log("store: wrote back progress saved just before the page last closed");
      // Flushing through the wrapper also runs onFlushed, so the restored entries are handed on at
      // once.
      synced->flush();
    } else {
      log("store: the progress kept for the page's last moments is damaged; it is left out");
    }
  }
  return synced;
}

// Lines of "i VALUE KEY" or "f BITS KEY": the key last, as it may hold any character but a
// line break.
std::string storeEntriesText(const Store& store) {
  std::ostringstream out;
  for (const auto& [key, value] : store.entries()) {
    // Written out, such a key would spill onto a second line and could make the restore reject the
    // whole text.
    if (key.find('\n') != std::string::npos) continue;
    if (const int* i = std::get_if<int>(&value))
      out << "i " << *i << ' ' << key << '\n';
    else
      out << "f " << bitsOf(std::get<float>(value)) << ' ' << key << '\n';
  }
  return out.str();
}

bool restoreStoreEntries(const std::string& text, Store& store) {
  struct Entry {
    std::string key;
    bool isFloat;
    int64_t number;
  };
  // Collected in full before the first write, so a bad last line still leaves the store untouched.
  std::vector<Entry> entries;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The search starts at the value: "i 12 my key" splits at index 4, and the key keeps its own
    // space.
    size_t space = line.find(' ', 2);
    if (line.size() < 5 || (line[0] != 'i' && line[0] != 'f') || line[1] != ' ' || space == std::string::npos ||
        space + 1 >= line.size())
      return false;
    int64_t n = 0;
    auto [end, ec] = std::from_chars(line.data() + 2, line.data() + space, n);
    bool isFloat = line[0] == 'f';
    // int64_t holds both ranges: the bits of -0.0f are 2147483648, one past INT32_MAX.
    int64_t lo = isFloat ? 0 : INT32_MIN, hi = isFloat ? UINT32_MAX : INT32_MAX;
    if (ec != std::errc() || end != line.data() + space || n < lo || n > hi) return false;
    entries.push_back({line.substr(space + 1), isFloat, n});
  }
  for (const Entry& e : entries) {
    if (e.isFloat)
      store.setFloat(e.key, floatOf(static_cast<uint32_t>(e.number)));
    else
      store.setInt(e.key, static_cast<int>(e.number));
  }
  return true;
}

}  // namespace bh
