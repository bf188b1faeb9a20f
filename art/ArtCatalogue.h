#pragma once
// Every picture the art keeps under a key, asked for in writing, so a tool that knows only
// the art can draw what the game's scenes ask for.
#include <optional>
#include <string>
#include <string_view>

namespace bh::content {

/// A request is a family's name, then the parts its key is made of that vary, in order,
/// spaced: "colour 0 - 128" is colour ball 0 with its symbols ("-" leaves the "-plain" out)
/// at 128 pixels, kept under "colour0@128". Drawing a request draws and keeps exactly what
/// the art's own call keeps under that key.
/// Draws line's request into the game's cache; its key, or nullopt with the reason in error.
std::optional<std::string> drawArtRequest(std::string_view line, std::string* error);

/// The request that draws what the art keeps under key; nullopt when no family's keys
/// look like it.
std::optional<std::string> artRequestFor(std::string_view key);

}  // namespace bh::content
