/*
 * Reads, checks and keeps the links behind the store buttons. Text is first split into keys and
 * values, then the values are checked, and a failure at either step yields no settings at all. The
 * result lives on one object kept across scenes, so the file is read at most once a run, and not
 * at all if a program supplied the settings first.
 */
#include "content/StoreLinks.h"

#include <cctype>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/core/SettingsText.h"

namespace bh::content {

namespace {

// An identifier goes into a link as it stands, so it may hold nothing a link reads.
bool isIdentifier(std::string_view id) {
  // The cast is needed because std::isalnum is undefined for negative values, which a plain char
  // can hold.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
  return true;
}

// Size counts bytes, so a UTF-8 name with accented letters reaches 40 sooner. Bytes above 0x7f
// pass.
bool isShownName(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return !name.empty() && name.size() <= 40;
}

bool isWebLink(std::string_view link) {
  // rfind with position 0 can match only at the start, which makes it a prefix test. It is
  // case-sensitive.
  bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
  return web && link.find_first_of(" \t\"'<>\\") == std::string_view::npos;
}

std::string checkValues(const StoreLinkSettings& s) {
  if (!isWebLink(s.detailsPagePrefix)) return "details_page_prefix must be an http:// or https:// link without spaces";
  if (!isIdentifier(s.packageIdentifier)) return "package_id may hold only letters, digits, '.' and '_'";
  if (!isIdentifier(s.otherAppIdentifier)) return "other_app_id may hold only letters, digits, '.' and '_'";
  return {};
}

// The settings as read at the run's first ask, kept on an object that outlives the scenes.
class StoreLinksOfRun : public Component {
 public:
  std::optional<StoreLinkSettings> settings;
  // Tells "not read yet" from "read, but nothing usable", as settings is empty in both cases.
  bool read = false;
};

// Claiming the component as a service is what lets later calls find it instead of making a second
// holder.
StoreLinksOfRun* runHolder(Engine& e) {
  if (auto* run = e.services().maybe<StoreLinksOfRun>()) return run;
  GameObject* o = e.createObject("StoreLinks");
  o->keepAcrossScenes();
  auto* run = o->addComponent<StoreLinksOfRun>();
  e.services().claim(run);
  return run;
}

}  // namespace

std::optional<StoreLinkSettings> parseStoreLinkSettings(std::string_view text, std::string* error) {
  StoreLinkSettings s;
  // The values point into s, so parsing fills the settings directly.
  const std::map<std::string_view, std::string*> required = {
      {"details_page_prefix", &s.detailsPagePrefix},
      {"package_id", &s.packageIdentifier},
      {"other_app_id", &s.otherAppIdentifier}};
  auto option = [&s](std::string_view key, std::string_view value, std::string* problem) {
    if (key != "other_app_name") {
      *problem = "unknown key \"" + std::string(key) + "\"";
      return false;
    }
    if (!isShownName(value)) {
      *problem = "other_app_name must be at most 40 characters, without control characters";
      return false;
    }
    s.otherAppName = value;
    return true;
  };
  if (!parseSettingsText(text, required, option, error)) return std::nullopt;
  *error = checkValues(s);
  if (!error->empty()) return std::nullopt;
  return s;
}

std::optional<StoreLinkSettings> loadStoreLinkSettings(const std::string& path,
                                                       const std::function<void(const std::string&)>& log) {
  std::optional<StoreLinkSettings> s;
  // The callback returns only success or failure, so the parsed settings leave through the
  // captured s.
  auto parse = [&s](std::string_view text, std::string* problem) {
    s = parseStoreLinkSettings(text, problem);
    return s.has_value();
  };
  loadSettingsFile(path, {"store links", "the store buttons do nothing"}, parse, log);
  return s;
}

void keepStoreLinks(Engine& e, std::optional<StoreLinkSettings> settings) {
  StoreLinksOfRun* run = runHolder(e);
  run->settings = std::move(settings);
  run->read = true;
}

const StoreLinkSettings* storeLinks(Engine& e) {
  StoreLinksOfRun* run = runHolder(e);
  if (!run->read) {
    run->settings = loadStoreLinkSettings(e.resources().filePath(kStoreLinksFile),
                                          [&e](const std::string& line) { e.log(line); });
    // Set after a failed read too, so a bad file is not read and logged again at each ask.
    run->read = true;
  }
  // The pointer leads into the holder, so a later keepStoreLinks changes or clears what it points
  // to.
  return run->settings ? &*run->settings : nullptr;
}

}  // namespace bh::content
