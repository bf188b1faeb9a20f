/*
 * Carries calls between the game and the page's JavaScript, each bh function wrapping one script
 * snippet. Text going out is read from the C string during the call; text coming in is a fresh
 * heap copy that must pass through taken, or it leaks.
 */
#include "platform/app/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// Strings from the page come back in memory the script allocated; the caller frees them.
EM_JS(char*, storageProblemText, (), { return stringToNewUTF8(Module.bhStorageProblem || ""); });
EM_JS(char*, pendingStorageText, (), { return stringToNewUTF8(Module.bhPendingStorage() || ""); });
// An address without a query gives an empty string; percent escapes stay encoded.
EM_JS(char*, queryText, (), { return stringToNewUTF8(window.location.search.substring(1)); });
EM_JS(char*, fragmentText, (), { return stringToNewUTF8(window.location.hash.substring(1)); });
EM_JS(void, syncStorage, (const char* text), { Module.bhSyncStorage(UTF8ToString(text)); });
EM_JS(void, showNotice, (const char* line), {
  var notice = document.getElementById('notice');
  if (notice) {
    // Set as textContent, so markup in the line shows as plain characters.
    notice.textContent = UTF8ToString(line);
    notice.hidden = false;
  }
});
// replace leaves no history entry for the address with the fragment, so Back does not return to
// it.
EM_JS(void, openWithoutFragment, (), { window.location.replace(window.location.pathname + window.location.search); });
EM_JS(void, gameStarted, (), { if (window.bhLoading) bhLoading.done(); });
EM_JS(void, screenAwake, (int awake), { if (window.bhWake) bhWake.want(awake); });

namespace {
std::string taken(char* text) {
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  // The string is copied before owned frees the buffer; a null pointer becomes empty text.
  return text ? text : "";
}
}  // namespace

namespace bh {

bool browserStorageReady(std::string* why) {
  *why = taken(storageProblemText());
  // An empty reason means ready, so why must point to a string even if the caller ignores it.
  return why->empty();
}

void syncBrowserStorage(const std::string& text) { syncStorage(text.c_str()); }

std::string pendingBrowserStorage() { return taken(pendingStorageText()); }

void showPageNotice(const std::string& line) { showNotice(line.c_str()); }

std::string pageQuery() { return taken(queryText()); }

std::string pageFragment() { return taken(fragmentText()); }

void leaveSharedLevel() { openWithoutFragment(); }

void showGameStarted() { gameStarted(); }

void keepScreenAwake(bool awake) { screenAwake(awake ? 1 : 0); }

}  // namespace bh
