#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "platform/store/MemoryStore.h"

// Where the platform has no advisory file locks, a game takes none and runs as before.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#define BH_STORE_FILE_LOCKS 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace bh {

namespace fs = std::filesystem;

namespace {

// "BHat": marks a database as ours, so a foreign file is never read as progress.
constexpr int kApplicationId = 0x42486174;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCompanions[] = {"", "-wal", "-shm", "-journal"};

enum class Failure { None, Damaged, Unavailable };

constexpr const char* kFolderFix = "Make its folder writable or pass --store <file> to save elsewhere";

struct Problem {
  Failure kind = Failure::None;
  std::string why;
  // What the player can do about a file that cannot be used.
  std::string fix;
};

Problem damage(std::string why) { return {Failure::Damaged, std::move(why), ""}; }

bool isDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string fixFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return kFolderFix;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Close the program that holds it or pass --store <file> to save elsewhere";
    default:
      return "Pass --store <file> to save elsewhere";
  }
}

Problem sqliteProblem(sqlite3* db, int rc) {
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (isDamage(rc)) return damage(why);
  return {Failure::Unavailable, why, fixFor(rc)};
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The first column of the first row of a pragma, or the error.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql, Problem& problem) {
  Statement s(db, sql);
  int rc = s.prepareResult() == SQLITE_OK ? sqlite3_step(s.get()) : s.prepareResult();
  if (rc != SQLITE_ROW) {
    problem = sqliteProblem(db, rc);
    return std::nullopt;
  }
  const unsigned char* text = sqlite3_column_text(s.get(), 0);
  return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

std::optional<int> pragmaInt(sqlite3* db, const char* sql, Problem& problem) {
  std::optional<std::string> t = pragmaText(db, sql, problem);
  if (!t) return std::nullopt;
  return std::atoi(t->c_str());
}

// Reads without writing, so a damaged file is moved aside exactly as it was found.
Problem checkIntegrity(sqlite3* db) {
  Problem p;
  std::optional<std::string> check = pragmaText(db, "PRAGMA quick_check", p);
  if (!check) return p;
  if (*check != "ok") return damage("integrity check: " + *check);
  return p;
}

Problem createSchema(sqlite3* db) {
  std::string sql = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL,"
                    " type TEXT NOT NULL CHECK (type IN ('int', 'float')), value NOT NULL);"
                    "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
  int rc = exec(db, sql.c_str());
  return rc == SQLITE_OK ? Problem{} : sqliteProblem(db, rc);
}

// A fresh (empty) database gets the schema; anything else must already be ours.
Problem readOrCreateSchema(sqlite3* db) {
  Problem p;
  std::optional<int> app = pragmaInt(db, "PRAGMA application_id", p);
  std::optional<int> version = app ? pragmaInt(db, "PRAGMA user_version", p) : std::nullopt;
  std::optional<int> objects =
      version ? pragmaInt(db, "SELECT count(*) FROM sqlite_master", p) : std::nullopt;
  if (!objects) return p;
  if (*app == 0 && *version == 0 && *objects == 0) return createSchema(db);
  if (*app != kApplicationId) return damage("not a progress store (wrong schema)");
  if (*version != kSchemaVersion)
    return damage("unknown schema version " + std::to_string(*version));
  return p;
}

// Reads and creates in one write transaction: a process opening the same new file at the
// same moment sees either no schema or all of it, never half.
Problem checkSchema(sqlite3* db) {
  int rc = exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return sqliteProblem(db, rc);
  Problem p = readOrCreateSchema(db);
  rc = p.kind == Failure::None ? exec(db, "COMMIT") : SQLITE_OK;
  if (rc != SQLITE_OK) p = sqliteProblem(db, rc);
  if (p.kind != Failure::None) exec(db, "ROLLBACK");
  return p;
}

std::optional<Store::Value> rowValue(sqlite3_stmt* s) {
  const unsigned char* type = sqlite3_column_text(s, 1);
  std::string t = type ? reinterpret_cast<const char*>(type) : "";
  int column = sqlite3_column_type(s, 2);
  if (t == "int" && column == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return {};
    return Store::Value(static_cast<int>(v));
  }
  if (t == "float" && (column == SQLITE_FLOAT || column == SQLITE_INTEGER))
    return Store::Value(static_cast<float>(sqlite3_column_double(s, 2)));
  return {};
}

Problem loadValues(sqlite3* db, std::map<std::string, Store::Value>& out) {
  Statement s(db, "SELECT key, type, value FROM entries");
  if (s.prepareResult() != SQLITE_OK)
    return damage(std::string("wrong schema: ") + sqlite3_errmsg(db));
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    std::optional<Store::Value> v = rowValue(s.get());
    if (!key || !v) return damage("an entry has a value of the wrong kind");
    out[key] = *v;
  }
  return rc == SQLITE_DONE ? Problem{} : sqliteProblem(db, rc);
}

// Full sync: a commit is durable when flush returns, and a crash in the middle of one
// leaves the previous commit intact. WAL makes a commit cheaper; where the platform has
// no WAL the rollback journal gives the same guarantee. Only a file that passed every
// check gets here: switching the journal rewrites the header. The file that passed is
// checkpointed on close again, so no log outlives the game.
Problem setDurability(sqlite3* db) {
  Problem p;
  if (!pragmaText(db, "PRAGMA journal_mode = WAL", p) && p.kind == Failure::Damaged) return p;
  int rc = exec(db, "PRAGMA synchronous = FULL");
  if (rc == SQLITE_OK) rc = sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return rc == SQLITE_OK ? Problem{} : sqliteProblem(db, rc);
}

struct Opened {
  sqlite3* db = nullptr;
  std::map<std::string, Store::Value> values;
  Problem problem;
};

Opened tryOpen(const std::string& path) {
  Opened o;
  int rc = sqlite3_open_v2(path.c_str(), &o.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(o.db, kBusyTimeoutMs);
    // Closing a file that fails its checks must not copy its log into it either.
    sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(o.db, "main") == 1)
      o.problem = {Failure::Unavailable, "the file is read-only", kFolderFix};
  } else {
    o.problem = sqliteProblem(o.db, rc);
  }
  if (o.problem.kind == Failure::None) o.problem = checkIntegrity(o.db);
  if (o.problem.kind == Failure::None) o.problem = checkSchema(o.db);
  if (o.problem.kind == Failure::None) o.problem = loadValues(o.db, o.values);
  if (o.problem.kind == Failure::None) o.problem = setDurability(o.db);
  if (o.problem.kind != Failure::None) {
    sqlite3_close_v2(o.db);
    o.db = nullptr;
  }
  return o;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool anyExists(const std::string& base) {
  std::error_code ec;
  for (const char* suffix : kCompanions)
    if (fs::exists(base + suffix, ec) || ec) return true;
  return false;
}

// Moves the file and its journal files to a name that nothing uses yet; empty on failure.
std::string moveAside(const std::string& path, std::string& why) {
  std::string stem = path + ".damaged-" + timestamp();
  std::string aside = stem;
  for (int n = 2; anyExists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return "";
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (*suffix && fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
  }
  return aside;
}

// An advisory lock on a file beside the store, held until the store closes.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock& operator=(FileLock&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~FileLock() { release(); }

  /// False only when another process holds the lock. Where the platform has no locks or
  /// the lock file cannot be made, nothing is held and the store opens as it would alone.
  bool take([[maybe_unused]] const std::string& path) {
#ifdef BH_STORE_FILE_LOCKS
    release();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    bool heldElsewhere = errno == EWOULDBLOCK;
    release();
    return !heldElsewhere;
#else
    return true;
#endif
  }

 private:
  void release() {
#ifdef BH_STORE_FILE_LOCKS
    if (fd_ >= 0) ::close(fd_);
#endif
    fd_ = -1;
  }

  int fd_ = -1;
};

}  // namespace

struct SqliteStore::Db {
  sqlite3* db = nullptr;
  std::string path;
  StoreLog log;
  sqlite3_stmt* upsert = nullptr;
  // A member outlives the destructor's body: the lock goes only after the database closed.
  FileLock lock;
  ~Db() {
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
  }
};

std::unique_ptr<Store> openSqliteStore(const std::string& path, StoreLog log, StoreAccess access) {
  if (!log) log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  FileLock lock;
  if (access == StoreAccess::OneGame && !lock.take(path + ".lock")) {
    log("progress is open in another Bubble Hatch; this run will not save");
    return std::make_unique<MemoryStore>();
  }

  Opened o = tryOpen(path);
  if (o.problem.kind == Failure::Damaged) {
    std::string why;
    std::string aside = moveAside(path, why);
    if (aside.empty()) {
      log("store: " + path + " is damaged (" + o.problem.why + ") and could not be moved aside (" +
          why + "); progress will not be saved this run. Move the file away or pass --store "
          "<file> to save elsewhere");
      return std::make_unique<MemoryStore>();
    }
    log("store: " + path + " is damaged (" + o.problem.why + "); moved it to " + aside +
        " and starting from the defaults");
    o = tryOpen(path);
  }
  if (o.problem.kind != Failure::None) {
    log("store: cannot use " + path + " (" + o.problem.why + "); progress will not be saved "
        "this run. " + o.problem.fix);
    return std::make_unique<MemoryStore>();
  }
  auto db = std::make_unique<SqliteStore::Db>();
  db->db = o.db;
  db->path = path;
  db->log = std::move(log);
  db->lock = std::move(lock);
  sqlite3_prepare_v2(db->db, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)",
                     -1, &db->upsert, nullptr);
  return std::unique_ptr<Store>(new SqliteStore(std::move(db), std::move(o.values)));
}

SqliteStore::SqliteStore(std::unique_ptr<Db> db, std::map<std::string, Value> values)
    : db_(std::move(db)), values_(std::move(values)) {}

SqliteStore::~SqliteStore() = default;

int SqliteStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : def;
}

float SqliteStore::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : def;
}

void SqliteStore::setInt(const std::string& key, int value) { set(key, value); }

void SqliteStore::setFloat(const std::string& key, float value) { set(key, value); }

void SqliteStore::set(const std::string& key, Value value) {
  values_[key] = value;
  pending_[key] = value;
}

void SqliteStore::flush() {
  if (pending_.empty()) return;
  sqlite3* db = db_->db;
  sqlite3_stmt* s = db_->upsert;
  int rc = s ? exec(db, "BEGIN IMMEDIATE") : SQLITE_MISUSE;
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(s, 3, *i);
    } else {
      sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(s, 3, std::get<float>(it->second));
    }
    rc = sqlite3_step(s);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  if (s) sqlite3_reset(s);
  if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
  if (rc == SQLITE_OK) {
    pending_.clear();
    failing_ = false;
    return;
  }
  std::string why = s ? sqlite3_errmsg(db) : "the database could not be prepared";
  exec(db, "ROLLBACK");
  if (!failing_)
    db_->log("store: could not save progress to " + db_->path + " (" + why +
             "); keeping the changes and trying again on the next save");
  failing_ = true;
}

}  // namespace bh
