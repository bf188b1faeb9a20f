/*
 * Sends links to the system's browser through xdg-open and text to SDL's clipboard. A link must
 * pass mayOpen before openURL hands it to launch_, which is spawnDetached unless the constructor
 * was given another launcher. The pids spawnDetached starts go into one list shared by the whole
 * process, and each later call first clears the finished ones from it.
 */
#include "platform/app/DesktopApplication.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

extern char** environ;

namespace bh {

namespace {

// Keep these lower case: startsWithNoCase lowers only the link's characters, not the prefix's.
constexpr std::array<std::string_view, 4> kOpenable{"http://", "https://", "market://", "itms-apps://"};

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), s.begin(),
                    [](char p, char c) { return p == static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
}

// Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and count as
// control characters.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

// A refused link is shown on one line, whatever it holds.
std::string printable(std::string s) {
  std::replace_if(s.begin(), s.end(), isBlankOrControl, '?');
  return s;
}

// The browsers started so far; each is reaped once it has finished, so none lingers.
std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapFinished() {
  // With WNOHANG, waitpid returns 0 while the child still runs, so that pid stays; its own pid
  // (now reaped) or -1 (nothing to wait for) drops it.
  std::erase_if(started(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  reapFinished();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  started().push_back(pid);
  return true;
}

DesktopApplication::DesktopApplication(std::string identifier, LogSink log, Launcher launch)
    : identifier_(std::move(identifier)), log_(std::move(log)), launch_(launch ? std::move(launch) : spawnDetached) {}

bool DesktopApplication::mayOpen(const std::string& url) {
  return std::none_of(url.begin(), url.end(), isBlankOrControl) && std::any_of(kOpenable.begin(), kOpenable.end(), [&](std::string_view scheme) {
           return url.size() > scheme.size() && startsWithNoCase(url, scheme);
         });
}

void DesktopApplication::openURL(const std::string& url) {
  if (!mayOpen(url)) {
    if (log_) log_("link: refused '" + printable(url) + "': only http, https and store links open");
    return;
  }
  if (log_) log_("link: " + url);
  if (!launch_({"xdg-open", url}) && log_)
    log_("link: cannot start xdg-open for " + url + " (is xdg-utils installed?)");
}

bool DesktopApplication::copyText(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace bh
