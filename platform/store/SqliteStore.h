#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/store/Store.h"

namespace bh {

using StoreLog = std::function<void(const std::string&)>;

/// Shared: any number of openers at once (tools, tests). OneGame: a game keeps the file
/// to itself for as long as its store is open, so that a second game cannot write its
/// stale wallet over the first one's.
enum class StoreAccess { Shared, OneGame };

/// The store in an SQLite database at path (its folder is created). A damaged file is
/// moved aside, unchanged, to a new name beside it and the store starts from the
/// defaults; when no file can be used at all the store lives in memory. Either case
/// logs one "store:" line (empty log: stderr). With OneGame, a file another game holds
/// is not touched: the store lives in memory and logs that it will not save. Never throws.
std::unique_ptr<Store> openSqliteStore(const std::string& path, StoreLog log = {},
                                       StoreAccess access = StoreAccess::Shared);

/// Values are read into memory on open; writes wait in memory until flush commits them
/// in one transaction, so a crash keeps every flushed value and no half of a flush.
class SqliteStore : public Store {
 public:
  ~SqliteStore() override;
  int getInt(const std::string& key, int def) const override;
  float getFloat(const std::string& key, float def) const override;
  void setInt(const std::string& key, int value) override;
  void setFloat(const std::string& key, float value) override;
  /// A failed commit keeps the writes pending for the next flush and logs once.
  void flush() override;
  std::map<std::string, Value> entries() const override { return values_; }

 private:
  friend std::unique_ptr<Store> openSqliteStore(const std::string&, StoreLog, StoreAccess);
  struct Db;
  SqliteStore(std::unique_ptr<Db> db, std::map<std::string, Value> values);
  void set(const std::string& key, Value value);

  std::unique_ptr<Db> db_;
  std::map<std::string, Value> values_;
  std::map<std::string, Value> pending_;
  bool failing_ = false;
};

}  // namespace bh
