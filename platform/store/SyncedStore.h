#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace bh {

/// Hears the store after each of its flushes.
using FlushedHook = std::function<void(const Store&)>;

/// A store whose every flush is followed by onFlushed, for a file that must be copied out
/// to where it lasts once it is written (a browser keeps its files in memory until synced).
class SyncedStore : public Store {
 public:
  SyncedStore(std::unique_ptr<Store> inner, FlushedHook onFlushed);
  int getInt(const std::string& key, int def) const override { return inner_->getInt(key, def); }
  float getFloat(const std::string& key, float def) const override { return inner_->getFloat(key, def); }
  void setInt(const std::string& key, int value) override { inner_->setInt(key, value); }
  void setFloat(const std::string& key, float value) override { inner_->setFloat(key, value); }
  /// The inner store's flush, then onFlushed.
  void flush() override;
  std::map<std::string, Value> entries() const override { return inner_->entries(); }

 private:
  std::unique_ptr<Store> inner_;
  FlushedHook onFlushed_;
};

/// The progress store of a browser page: the SQLite file at path, synced out by
/// onFlushed after each flush. pending is the text of entries flushed before whose copy
/// out may not have finished (storeEntriesText; empty for none): they are written over the
/// file's and flushed. When the page has no lasting storage (storageReady false: a private
/// window, a refused IndexedDB) or the file cannot be used, the store lives in memory and
/// notice hears the one line the page shows; log hears every other store line.
std::unique_ptr<Store> openBrowserStore(const std::string& path, bool storageReady, StoreLog log,
                                        StoreLog notice, FlushedHook onFlushed, const std::string& pending = "");

/// Every entry of the store as text, one a line, floats bit for bit.
std::string storeEntriesText(const Store& store);
/// Writes the entries of such a text into store (without a flush); false, with nothing
/// written, when the text is damaged.
bool restoreStoreEntries(const std::string& text, Store& store);

/// The line a page shows when its progress lives in memory only.
inline constexpr const char* kProgressNotKept = "Progress will not be kept in this browser window.";

}  // namespace bh
