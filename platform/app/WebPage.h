#pragma once
#include <string>

namespace bh {

/// The folder the page keeps in IndexedDB: mounted and read back in before main runs
/// (web/BrowserStorage.js), written out by syncBrowserStorage.
inline constexpr const char* kBrowserStoreFolder = "/progress";

/// Whether the page's storage was read back in and lasts; false with the browser's reason
/// in why (a private window, a refused IndexedDB).
bool browserStorageReady(std::string* why);
/// Keeps text (the store's entries after a flush) in the page's synchronous storage at
/// once, then copies the storage folder out to IndexedDB, after any copy still running.
/// The kept text goes once a copy made after it has finished.
void syncBrowserStorage(const std::string& text);
/// The text kept by the last syncBrowserStorage whose copy out did not finish (the page
/// closed first); empty when there is none.
std::string pendingBrowserStorage();
/// Shows one line of text on the page, over the game.
void showPageNotice(const std::string& line);
/// The page address's query string without its '?' ("seed=3&level=2").
std::string pageQuery();
/// The page address's fragment without its '#' ("level=CODE").
std::string pageFragment();
/// Takes the page's loading screen away: the game's first frame is drawn.
void showGameStarted();
/// Opens the page again at its address without the fragment: the game as usual.
void leaveSharedLevel();
/// Asks the browser to keep the screen awake (while a level is played), or lets it sleep.
void keepScreenAwake(bool awake);

}  // namespace bh
