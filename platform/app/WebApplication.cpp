#include "platform/app/WebApplication.h"

#include <emscripten/emscripten.h>

#include "platform/app/DesktopApplication.h"

// noopener: the opened page gets no handle on the game's page.
EM_JS(void, openTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

// The browser writes it after the call returns; a refusal is only logged.
EM_JS(int, copyToClipboard, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function (e) { console.warn('clipboard: ' + e); });
  return 1;
});

namespace bh {

WebApplication::WebApplication(std::string identifier, LogSink log)
    : identifier_(std::move(identifier)), log_(std::move(log)) {}

void WebApplication::openURL(const std::string& url) {
  if (!DesktopApplication::mayOpen(url)) {
    if (log_) log_("link: refused a link that is not an http, https or store link");
    return;
  }
  if (log_) log_("link: " + url);
  openTab(url.c_str());
}

bool WebApplication::copyText(const std::string& text) { return copyToClipboard(text.c_str()) != 0; }

}  // namespace bh
