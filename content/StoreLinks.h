#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bh {
class Engine;
}

namespace bh::content {

/// The store-link settings file under the asset root.
inline constexpr const char* kStoreLinksFile = "store-links.cfg";

/// What the house ad calls the other app when the store links do not name it.
inline constexpr const char* kDefaultOtherAppName = "More Games";

/// Where the store buttons lead: a store page is the prefix followed by an app's identifier.
struct StoreLinkSettings {
  /// The store's details-page link up to the identifier ("https://…?id=").
  std::string detailsPagePrefix;
  /// This app's package identifier, as the desktop build reports it.
  std::string packageIdentifier;
  /// The app the second store button and the house ad advertise.
  std::string otherAppIdentifier;
  /// Its name, as the house ad shows it.
  std::string otherAppName = kDefaultOtherAppName;
};

/// Parses "key = value" lines (as the ad settings): details_page_prefix (an http or https
/// link), package_id and other_app_id (letters, digits, '.' and '_'), all required, and
/// other_app_name (at most 40 characters, no control characters) if the file names it.
/// Nothing, with the first problem in error, when the text breaks any of that.
std::optional<StoreLinkSettings> parseStoreLinkSettings(std::string_view text, std::string* error);
/// Reads and parses the file; nothing, with one "store links:" log line, when it is
/// missing or malformed (the store buttons then only log).
std::optional<StoreLinkSettings> loadStoreLinkSettings(const std::string& path,
                                                       const std::function<void(const std::string&)>& log);

/// The run's store-link settings from the asset root, read on the first call of a run
/// (unless given by keepStoreLinks); null when the file is missing or malformed.
const StoreLinkSettings* storeLinks(Engine& engine);
/// Makes settings the run's store links: for a program that read them before it made
/// its engine, to hand the platform the app's identifier.
void keepStoreLinks(Engine& engine, std::optional<StoreLinkSettings> settings);

}  // namespace bh::content
