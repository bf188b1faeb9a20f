/*
 * Checks the store used in a browser page, where a flush to the database file must be followed by
 * a hook that copies it to lasting storage. The fixture's hook reads the file back through a
 * second connection and keeps the flushed entries as text, so tests can see what was on disk at
 * each sync and replay that text as a reload would. The other tests cover the fallback to memory
 * with its notice, and pending text that cannot be parsed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/SyncedStore.h"

using namespace bh;
namespace fs = std::filesystem;

namespace {

struct BrowserStoreFixture : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("bh-browser-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string path = (dir / "progress.db").string();
  std::vector<std::string> log, notices;
  // What a second reader of the file saw each time the hook ran.
  std::vector<int> coinsOnDiskAtSync;

  BrowserStoreFixture() { fs::remove_all(dir); }
  ~BrowserStoreFixture() override { fs::remove_all(dir); }

  // Opens a separate store for each call, so it sees only what has been flushed to the file, not
  // values still pending in the store under test. A missing entry reads as -1.
  int coinsOnDisk() const { return openSqliteStore(path, [](const std::string&) {})->getInt("coins", -1); }

  // The text the page keeps after the last flush, as it would hand it back on a reload.
  std::string lastPending;

  std::unique_ptr<Store> open(bool storageReady, const std::string& pending = "") {
    return openBrowserStore(
        path, storageReady, [this](const std::string& line) { log.push_back(line); },
        [this](const std::string& line) { notices.push_back(line); },
        [this](const Store& flushed) {
          coinsOnDiskAtSync.push_back(coinsOnDisk());
          lastPending = storeEntriesText(flushed);
        },
        pending);
  }
};

TEST_F(BrowserStoreFixture, SyncsAfterEachFlushWithTheFlushedValuesAlreadyWritten) {
  std::unique_ptr<Store> store = open(true);
  store->setInt("coins", 5);
  EXPECT_TRUE(coinsOnDiskAtSync.empty()) << "a write alone does not sync";
  store->flush();
  store->setInt("coins", 9);
  store->flush();
  // One sync per flush, each seeing its own value: a hook that ran before the write would have
  // found -1 and then 5.
  EXPECT_EQ(coinsOnDiskAtSync, (std::vector<int>{5, 9}));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(store->getInt("coins", 0), 9);
  store.reset();
  EXPECT_EQ(open(true)->getInt("coins", 0), 9) << "a reload reads what was synced";
}

TEST_F(BrowserStoreFixture, WithoutLastingStorageRunsFromMemoryAndSaysSoOnce) {
  std::unique_ptr<Store> store = open(false);
  store->setInt("coins", 5);
  store->flush();
  EXPECT_EQ(store->getInt("coins", 0), 5);
  EXPECT_EQ(notices, std::vector<std::string>{kProgressNotKept});
  EXPECT_TRUE(coinsOnDiskAtSync.empty());
  // Looks for the file itself because reads from memory would give the same 5 either way.
  EXPECT_FALSE(fs::exists(path)) << "nothing is written where the page cannot keep it";
}

TEST_F(BrowserStoreFixture, AFileThatCannotBeOpenedFallsBackToMemoryAndSaysSo) {
  // The store's folder is a plain file, so the database cannot be made.
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "x";
  path = (dir / "blocker" / "progress.db").string();
  std::unique_ptr<Store> store = open(true);
  store->setInt("coins", 3);
  store->flush();
  EXPECT_EQ(store->getInt("coins", 0), 3);
  EXPECT_EQ(notices, std::vector<std::string>{kProgressNotKept});
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("store: cannot use"), std::string::npos) << log[0];
  EXPECT_TRUE(coinsOnDiskAtSync.empty()) << "nothing to sync from memory";
}

// A reload before the copy out to IndexedDB finished finds none of the last flush: the
// kept text puts it back, floats bit for bit.
TEST_F(BrowserStoreFixture, PendingEntriesOfALostCopyAreWrittenBackAndFlushed) {
  std::unique_ptr<Store> store = open(true);
  store->setInt("coins", 42);
  store->setInt("STAR_LV_N1Z21 1", -3);
  store->setFloat("map", -0.1234567f);
  store->flush();
  // A copy is needed: the reopened store flushes, and the hook then overwrites `lastPending`.
  std::string pending = lastPending;
  store.reset();
  // Stands for the lost copy. With the file gone, the values below can come only from the pending
  // text.
  fs::remove_all(dir);

  std::unique_ptr<Store> reloaded = open(true, pending);
  EXPECT_EQ(reloaded->getInt("coins", 0), 42);
  EXPECT_EQ(reloaded->getInt("STAR_LV_N1Z21 1", 0), -3) << "a key with a space survives";
  EXPECT_EQ(reloaded->getFloat("map", 0), -0.1234567f);
  EXPECT_EQ(coinsOnDisk(), 42) << "written back with a flush";
  EXPECT_EQ(coinsOnDiskAtSync.back(), 42) << "which syncs it out again";
}

TEST_F(BrowserStoreFixture, DamagedPendingTextIsLeftOutWhole) {
  // The first text has a good line before the bad one, and coins must still read -1, so nothing is
  // applied until all of it parses. The others lack a key, use an unknown kind, exceed a 32-bit
  // int or give a negative number for a float.
  for (const char* text : {"i 5 coins\ni x gems\n", "i 5\n", "q 1 coins\n", "i 99999999999 coins\n", "f -1 map\n"}) {
    // Each text starts without a file, so entries from the round before cannot answer for it.
    fs::remove_all(dir);
    log.clear();
    std::unique_ptr<Store> store = open(true, text);
    EXPECT_EQ(store->getInt("coins", -1), -1) << text;
    ASSERT_FALSE(log.empty()) << text;
    EXPECT_NE(log.back().find("damaged"), std::string::npos) << log.back();
  }
}

}  // namespace
