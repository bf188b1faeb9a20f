/*
 * Runs a callback after each flush of a wrapped store, and chooses for a browser page between that
 * wrapper and a bare memory store, giving notice when memory is chosen.
 */
#include "platform/store/SyncedStore.h"

#include <utility>

#include "platform/store/MemoryStore.h"

namespace bh {

SyncedStore::SyncedStore(std::unique_ptr<Store> inner, std::function<void()> onFlushed)
    : inner_(std::move(inner)), onFlushed_(std::move(onFlushed)) {}

void SyncedStore::flush() {
  inner_->flush();
  if (onFlushed_) onFlushed_();
}

std::unique_ptr<Store> openBrowserStore(const std::string& path, bool storageReady, StoreLog log,
                                        StoreLog notice, std::function<void()> onFlushed) {
  if (!storageReady) {
    notice(kProgressNotKept);
    return std::make_unique<MemoryStore>();
  }
  std::unique_ptr<Store> store = openSqliteStore(path, log);
  // The SQLite store falls back to memory itself when the file cannot be used.
  if (dynamic_cast<MemoryStore*>(store.get())) {
    notice(kProgressNotKept);
    // Returned unwrapped: its flush writes no file, so onFlushed would have nothing to copy out.
    return store;
  }
  return std::make_unique<SyncedStore>(std::move(store), std::move(onFlushed));
}

}  // namespace bh
