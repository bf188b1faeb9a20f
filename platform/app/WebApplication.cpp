#include "platform/app/WebApplication.h"

#include <emscripten/emscripten.h>

#include "platform/app/DesktopApplication.h"

// noopener: the opened page gets no handle on the game's page.
EM_JS(void, openTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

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

}  // namespace bh
