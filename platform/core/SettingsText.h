#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

/// Takes a key that is not one of the required texts; false with the reason in problem
/// (an unknown key, a value out of range).
using SettingsOption =
    std::function<bool(std::string_view key, std::string_view value, std::string* problem)>;

/// Parses a settings file's "key = value" lines ('#' starts a comment line; blank lines
/// are skipped; spaces around keys and values do not count). Every key of required must
/// be set once, to a non-empty value, which lands in its string; any other key goes to
/// option (with none, it is unknown). False, with the first problem in error ("line 5:
/// banner_unit is empty", "line 6: \"key\" is set twice", "second_game_id is missing"),
/// when the text breaks any of that.
bool parseSettingsText(std::string_view text, const std::map<std::string_view, std::string*>& required,
                       const SettingsOption& option, std::string* error);

/// The words of a value, split at white space ("0.6 stand 1.02" → "0.6", "stand", "1.02").
std::vector<std::string> wordsOf(std::string_view value);

/// What a settings file is for, in its log lines.
struct SettingsFileUse {
  /// The log lines' prefix ("ads").
  std::string area;
  /// What the game does without the file ("ads are off").
  std::string without;
};

/// Reads the settings file at path and hands its text to parse, which fills the caller's
/// settings. False, with one log line, when the file is missing ("<area>: no settings file
/// at PATH; <without>") or parse refuses it ("<area>: PATH: <problem>; <without>").
bool loadSettingsFile(const std::string& path, const SettingsFileUse& use,
                      const std::function<bool(std::string_view text, std::string* problem)>& parse,
                      const std::function<void(const std::string&)>& log);

}  // namespace bh
