#pragma once
#include <string>

namespace bh {

/// The folder the page keeps in IndexedDB: mounted and read back in before main runs
/// (web/BrowserStorage.js), written out by syncBrowserStorage.
inline constexpr const char* kBrowserStoreFolder = "/progress";

/// Whether the page's storage was read back in and lasts; false with the browser's reason
/// in why (a private window, a refused IndexedDB).
bool browserStorageReady(std::string* why);
/// Copies the storage folder out to IndexedDB, after any copy still running.
void syncBrowserStorage();
/// Shows one line of text on the page, over the game.
void showPageNotice(const std::string& line);
/// The page address's query string without its '?' ("seed=3&level=2").
std::string pageQuery();

}  // namespace bh
