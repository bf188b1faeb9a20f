#pragma once
#include <SDL.h>

#include <string>

namespace bh {

/// Writes what the renderer last drew as PNG: the surface it draws on where it has one,
/// else the pixels read back from it. False with a "render:" line in error otherwise.
bool saveFrame(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace bh
