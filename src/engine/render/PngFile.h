// Pictures as PNG files: encoded in memory and written crash-safely like every other file
// the game keeps, and read back into an atlas-ready image.
#pragma once

#include <optional>
#include <string>

#include "engine/render/SpriteAtlas.h"

struct SDL_Surface;

namespace engine {

// The PNG bytes of a picture; nullopt (with the reason in `error`) when it cannot be encoded.
std::optional<std::string> encodePng(const Image& image, std::string* error = nullptr);
// Encodes and replaces the file crash-safely; false with the reason in `error`.
bool writePng(const std::string& path, const Image& image, std::string* error = nullptr);
// The same for a picture drawn on an SDL surface (a screenshot).
bool writePng(const std::string& path, SDL_Surface* surface, std::string* error = nullptr);
// The picture in a PNG file; nullopt (with the reason) when it is missing or not a PNG.
std::optional<Image> readPng(const std::string& path, std::string* error = nullptr);

}  // namespace engine
