/*
 * Runs the SQLite progress store against real files: typed reads and writes, what survives a
 * close, a killed writer or several processes at once, and what opening does with a file it cannot
 * use. Most tests share a fixture that gives each its own temp folder, opens the store on one path
 * there and collects its log lines, so values and messages can be checked together. A damaged or
 * foreign file is moved aside and a new one started, while a file that cannot be opened or is held
 * leads to a store in memory. The last test opens no store and checks how the default path follows
 * from two environment variables.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StorePath.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

struct StoreFixture : ::testing::Test {
  fs::path dir;
  std::string path;
  std::vector<std::string> log;

  StoreFixture() {
    // Process id plus test name keeps the folders of different tests apart, even when several test
    // processes run side by side.
    dir = fs::temp_directory_path() /
          ("bh-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    // Nothing creates `sub` here, so a plain open() also has to make the missing folders above the
    // file.
    path = (dir / "sub" / "progress.db").string();
  }
  ~StoreFixture() override { fs::remove_all(dir); }

  // The callback keeps `this` and appends to `log`, so a store must be gone before the fixture is.
  // Tests hold theirs in local variables, which are destroyed first.
  std::unique_ptr<Store> open(StoreAccess access = StoreAccess::Shared) {
    return openSqliteStore(path, [this](const std::string& line) { log.push_back(line); }, access);
  }

  // A file that does not exist reads as an empty string. The damage test relies on that when it
  // compares the log of a case that has none.
  static std::string bytesOf(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  void writeFile(const std::string& bytes, const std::string& suffix = "") {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path + suffix, std::ios::binary) << bytes;
  }
  /// A file of our schema with one entry whose value is not of its kind. With a log, the
  /// entry is left in the log, not yet copied into the file.
  std::pair<std::string, std::string> badEntryFiles(bool withLog) const {
    std::string at = (dir / "bad-entry.db").string();
    sqlite3* db = nullptr;
    // SQLite creates the file but not its folder, so `dir` must already exist. In the damage test
    // an earlier open() made it, and only `sub` is removed afterwards.
    sqlite3_open(at.c_str(), &db);
    std::string sql = std::string(withLog ? "PRAGMA journal_mode = WAL;" : "") +
                      "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                      " value NOT NULL);"
                      "PRAGMA application_id = 1112039796; PRAGMA user_version = 1;"  // "BHat"
                      "INSERT INTO entries VALUES ('COIN_N', 'int', 'ten');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing the last connection normally copies the write-ahead log into the file and deletes
    // it. With this switch the entry stays in "-wal", where the read below finds it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    std::pair<std::string, std::string> files{bytesOf(at), bytesOf(at + "-wal")};
    // The empty suffix removes the database itself. If it stayed, a second call would fail at
    // CREATE TABLE because the table is already there.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(at + suffix);
    return files;
  }
  static bool isCompanion(const std::string& name) {
    for (std::string suffix : {"-wal", "-shm", "-journal"})
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
    return false;
  }
  // A damaged database may be moved together with its log, so companions are left out and each
  // database counts once. The folder must exist, or the iterator throws.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
      if (std::string name = e.path().filename().string();
          name.find(".damaged-") != std::string::npos && !isCompanion(name))
        out.push_back(e.path());
    return out;
  }
};

}  // namespace

TEST_F(StoreFixture, readsDefaultsAndKeepsIntsApartFromFloats) {
  auto store = open();
  EXPECT_EQ(store->getInt("COIN_N", 10), 10);
  EXPECT_EQ(store->getFloat("MAP", 2.5f), 2.5f);
  store->setInt("COIN_N", 42);
  store->setFloat("MAP", -16.25f);
  EXPECT_EQ(store->getInt("COIN_N", 0), 42) << "reads see pending writes";
  EXPECT_EQ(store->getFloat("MAP", 0), -16.25f);
  EXPECT_EQ(store->getFloat("COIN_N", 7.5f), 7.5f) << "an int is not a float";
  EXPECT_EQ(store->getInt("MAP", 3), 3) << "a float is not an int";
  store->setFloat("COIN_N", 1.5f);
  EXPECT_EQ(store->getInt("COIN_N", -1), -1) << "a write may change a key's kind";
  // Three writes, two keys: the second write to COIN_N replaced its int instead of adding a float
  // beside it.
  EXPECT_EQ(store->entries().size(), 2u);
  EXPECT_TRUE(log.empty());
}

TEST_F(StoreFixture, valuesSurviveReopeningOnlyOnceFlushed) {
  {
    auto store = open();
    store->setInt("KEPT", 7);
    store->setFloat("KEPT_F", 0.1f);
    // Pasted into SQL text, the quote in this key would end the string early. Reading it back
    // under the same name shows that the key is handled as data.
    store->setInt("QUOTE'; DROP TABLE entries; --", 3);
    store->flush();
    // No flush follows these two writes before the block closes the store, so both must vanish:
    // LOST is missing later and KEPT is back at 7.
    store->setInt("LOST", 9);
    store->setInt("KEPT", 8);
  }
  // Closing copies the log into the file: nothing of it is left beside the file.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
  auto store = open();
  EXPECT_EQ(store->getInt("KEPT", 0), 7);
  EXPECT_EQ(store->getFloat("KEPT_F", 0), 0.1f) << "floats come back bit for bit";
  EXPECT_EQ(store->getInt("QUOTE'; DROP TABLE entries; --", 0), 3);
  EXPECT_EQ(store->getInt("LOST", -1), -1);
  EXPECT_EQ(store->entries().size(), 3u);
  EXPECT_TRUE(log.empty());
}

// A writer process flushes numbered values and reports each number after its flush
// returns; it is killed at random moments. Every reported number must be in the store.
TEST_F(StoreFixture, flushedValuesSurviveAKilledWriter) {
  std::mt19937 rng(12345);
  int lastReported = 0;
  for (int round = 0; round < 5; ++round) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipefd[0]);
      // The child opens its own connection after the fork, since an SQLite connection must not be
      // carried across one. The parent's store of the round before is already closed by then.
      auto store = openSqliteStore(path, [](const std::string&) {});
      // Numbering goes on from the stored count, so a number reported in an earlier round is still
      // a lower bound for the count in later ones.
      for (int n = store->getInt("count", 0) + 1;; ++n) {
        // One flush covers three entries that depend on n. For n = 9 they are item9 = 63, half =
        // 4.5 and count = 9, so the parent can tell from count what the others must be.
        store->setInt("item" + std::to_string(n), n * 7);
        store->setFloat("half", n / 2.0f);
        store->setInt("count", n);
        store->flush();
        // The report follows the flush, so a kill between the two leaves the stored count ahead of
        // the last reported number. That is why the parent checks for at least that number, not
        // for equality.
        if (::write(pipefd[1], &n, sizeof n) != sizeof n) ::_exit(1);
      }
    }
    ::close(pipefd[1]);
    ::fcntl(pipefd[0], F_SETFL, O_NONBLOCK);
    auto killAt = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(std::uniform_int_distribution<int>(60, 300)(rng));
    // Keeps the newest number and stops when the non-blocking read finds the pipe empty. Draining
    // while the writer runs also keeps the pipe from filling up and blocking it.
    auto drain = [&] {
      int n;
      while (::read(pipefd[0], &n, sizeof n) == sizeof n) lastReported = n;
    };
    while (std::chrono::steady_clock::now() < killAt) {
      drain();
      ::usleep(1000);
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Numbers written just before the kill are still in the pipe after the child is gone, and they
    // count as reported too.
    drain();
    ::close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

    auto store = open();
    int count = store->getInt("count", 0);
    ASSERT_GE(count, lastReported) << "round " << round;
    EXPECT_EQ(store->getFloat("half", 0), count / 2.0f) << "a flush is all or nothing";
    // Starts at 1, not at this round's first number, so entries from before earlier kills are
    // checked again.
    for (int n = 1; n <= count; ++n)
      ASSERT_EQ(store->getInt("item" + std::to_string(n), -1), n * 7) << "item " << n;
    EXPECT_TRUE(log.empty()) << log.front();
  }
  EXPECT_GT(lastReported, 5) << "the writer barely ran";
}

TEST_F(StoreFixture, damagedFilesAreMovedAsideUntouched) {
  struct Damage {
    const char* name;
    std::string file;
    // The write-ahead log found beside the file, if any.
    std::string log;
    // The reason expected in the log line. When empty, only the text up to the opening bracket is
    // compared.
    const char* why;
  };
  std::string garbage(6000, '\0');
  std::mt19937 rng(7);
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string truncated;
  {
    auto store = open();
    for (int i = 0; i < 400; ++i) store->setInt("key number " + std::to_string(i), i);
    store->flush();
  }
  // Read after the block has closed the store, because closing is what brings the log's content
  // into the file.
  truncated = bytesOf(path);
  // With more than 8192 bytes, the half that is kept is still over 4096: the start of the database
  // is intact while later parts are missing.
  ASSERT_GT(truncated.size(), 8192u);
  truncated.resize(truncated.size() / 2);
  fs::remove_all(fs::path(path).parent_path());
  auto [badEntry, noLog] = badEntryFiles(false);
  ASSERT_TRUE(noLog.empty());
  auto [badEntryInLog, itsLog] = badEntryFiles(true);
  ASSERT_FALSE(itsLog.empty());

  const char* wrongKind = "an entry has a value of the wrong kind";
  const Damage cases[] = {{"garbage", garbage, "", ""},
                          {"truncated", truncated, "", ""},
                          {"an entry of the wrong kind", badEntry, "", wrongKind},
                          {"an entry of the wrong kind in the log", badEntryInLog, itsLog, wrongKind}};
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(c.file);
    if (!c.log.empty()) writeFile(c.log, "-wal");
    log.clear();
    auto store = open();
    EXPECT_EQ(store->getInt("key number 1", -1), -1) << "starts from the defaults";
    EXPECT_EQ(store->getInt("COIN_N", -1), -1);
    ASSERT_EQ(log.size(), 1u);
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(log[0].find("store: " + path + " is damaged (" + c.why), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("moved it to " + aside[0].string()), std::string::npos) << log[0];
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(bytesOf(aside[0]) == c.file) << "the damaged file is kept as it was";
    EXPECT_TRUE(bytesOf(aside[0].string() + "-wal") == c.log) << "and so is its log";

    store->setInt("fresh", 1);
    store->flush();
    store.reset();
    EXPECT_EQ(open()->getInt("fresh", 0), 1) << "the new file works";
    EXPECT_EQ(log.size(), 1u);
    // Takes the moved file away as well, so the next case again expects exactly one.
    fs::remove_all(fs::path(path).parent_path());
  }
}

// Processes that open one new file at the same moment: each must find the schema whole
// (neither missing nor half made) and keep what it writes.
TEST_F(StoreFixture, processesOpeningANewStoreAtOnceAllKeepTheirWrites) {
  constexpr int kWriters = 4;
  for (int round = 0; round < 25; ++round) {
    int start[2];
    // The pipe is a starting gate. Nobody writes to it: the writers block in read() until the last
    // write end is closed, then all get end of file together. Each child therefore has to close
    // its own copy of that end first.
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        char go;
        if (::read(start[0], &go, 1) != 0) ::_exit(2);
        bool logged = false;
        // A child's memory is not shared with the parent, so a line pushed to `log` there would be
        // lost. The flag travels back as the exit status instead.
        auto store = openSqliteStore(path, [&](const std::string&) { logged = true; });
        store->setInt("writer" + std::to_string(w), w + 1);
        store->flush();
        // _exit() runs no destructors, so the store is closed by hand, which also lets the flag
        // catch anything logged while closing.
        store.reset();
        ::_exit(logged ? 1 : 0);
      }
      writers.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : writers) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": a writer logged";
    }
    auto store = open();
    for (int w = 0; w < kWriters; ++w)
      ASSERT_EQ(store->getInt("writer" + std::to_string(w), 0), w + 1) << "round " << round;
    EXPECT_TRUE(asideFiles().empty());
    store.reset();
    fs::remove_all(fs::path(path).parent_path());
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(StoreFixture, aSecondGameOnOpenProgressRunsFromMemory) {
  auto first = open(StoreAccess::OneGame);
  first->setInt("COIN_N", 30);
  first->flush();
  auto second = open(StoreAccess::OneGame);
  EXPECT_NE(dynamic_cast<MemoryStore*>(second.get()), nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"progress is open in another Bubble Hatch; this run will not save"});
  EXPECT_EQ(second->getInt("COIN_N", 10), 10) << "the file is not read";
  // Written and flushed while the first game still holds the file. Had it reached the disk, the
  // last open would read 5 instead of 30.
  second->setInt("COIN_N", 5);
  second->flush();
  second.reset();
  first.reset();

  auto again = open(StoreAccess::OneGame);
  EXPECT_EQ(dynamic_cast<MemoryStore*>(again.get()), nullptr) << "a closed game lets go of the file";
  EXPECT_EQ(again->getInt("COIN_N", 0), 30) << "the second game wrote nothing";
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(StoreFixture, aForeignDatabaseIsNotTakenForProgress) {
  {
    auto store = open();
    store->setInt("x", 1);
    store->flush();
  }
  // A second damage in the same second still finds a name of its own.
  for (int i = 0; i < 2; ++i) {
    // On the second pass this is the replacement file begun on the first, so the flip has a good
    // application id to spoil again.
    std::string bytes = bytesOf(path);
    bytes[68] ^= 0x55;  // the application id in the header
    writeFile(bytes);
    auto store = open();
    EXPECT_EQ(store->getInt("x", 0), 0);
    // Puts x back, so that the 0 read on the next pass shows a fresh start and not just a key that
    // was never there.
    store->setInt("x", 1);
    store->flush();
  }
  EXPECT_EQ(asideFiles().size(), 2u);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("wrong schema"), std::string::npos) << log[0];
}

TEST_F(StoreFixture, fallsBackToMemoryWithAdviceThatFits) {
  struct Case {
    const char* name;
    // Called inside the loop, right before open(), because each setup changes the `path` that
    // open() uses.
    std::function<void()> setUp;
    const char* advice;
  };
  sqlite3* holder = nullptr;
  const Case cases[] = {
      {"no folder can be made",
       [&] {
         fs::create_directories(dir);
         std::ofstream(dir / "plain-file") << "not a folder";
         // A plain file in the place of the parent makes creating the folder fail for every user,
         // where permission bits would not stop root.
         path = (dir / "plain-file" / "progress.db").string();
       },
       "Make its folder writable or pass --store <file> to save elsewhere"},
      {"another program holds the file",
       [&] {
         path = (dir / "sub" / "progress.db").string();
         fs::create_directories(fs::path(path).parent_path());
         sqlite3_open(path.c_str(), &holder);
         // The transaction stays open, and the file locked, until the connection is closed at the
         // end of the test.
         ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       "Close the program that holds it or pass --store <file> to save elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.setUp();
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    store->setInt("COIN_N", 5);
    store->flush();
    EXPECT_EQ(store->getInt("COIN_N", 0), 5);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("store: cannot use " + path, 0), 0u) << log[0];
    EXPECT_NE(log[0].find("will not be saved this run. " + std::string(c.advice)), std::string::npos)
        << log[0];
  }
  sqlite3_close(holder);
}

TEST(StorePath, followsTheDataFolderRules) {
  // Copies the value, since later setenv() calls may invalidate the pointer from getenv(). An
  // unset variable stays distinct from an empty one, so it can be unset again afterwards.
  auto saved = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins. A relative or unset one gives way to .local/share under HOME,
  // and without HOME the name is relative to the working folder.
  const Case cases[] = {{"/data", "/home/p", "/data/bubblehatch/progress.db"},
                        {"relative", "/home/p", "/home/p/.local/share/bubblehatch/progress.db"},
                        {nullptr, "/home/p", "/home/p/.local/share/bubblehatch/progress.db"},
                        {nullptr, nullptr, "progress.db"}};
  for (const Case& c : cases) {
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(defaultStorePath(), c.expected);
  }
  // The environment belongs to the whole process, so later tests would see the last case's values
  // without this.
  xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
}
