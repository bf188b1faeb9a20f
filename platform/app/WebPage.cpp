/*
 * Bridges C++ to the page's JavaScript: EM_JS functions do the work in the browser, and thin
 * wrappers in bh turn their text into std::string.
 */
#include "platform/app/WebPage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// Strings from the page come back in memory the script allocated; the caller frees them.
EM_JS(char*, storageProblemText, (), { return stringToNewUTF8(Module.bhStorageProblem || ""); });
EM_JS(char*, queryText, (), { return stringToNewUTF8(window.location.search.substring(1)); });
EM_JS(void, syncStorage, (), { Module.bhSyncStorage(); });
EM_JS(void, showNotice, (const char* line), {
  var notice = document.getElementById('notice');
  if (notice) {
    // textContent shows the line as plain text, never as markup.
    notice.textContent = UTF8ToString(line);
    notice.hidden = false;
  }
});

namespace {
std::string taken(char* text) {
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  // The copy is made before owned frees the text; null gives an empty string.
  return text ? text : "";
}
}  // namespace

namespace bh {

bool browserStorageReady(std::string* why) {
  *why = taken(storageProblemText());
  // No problem text means ready.
  return why->empty();
}

void syncBrowserStorage() { syncStorage(); }

void showPageNotice(const std::string& line) { showNotice(line.c_str()); }

std::string pageQuery() { return taken(queryText()); }

}  // namespace bh
