// Pictures as PNG files: encoded in memory and written crash-safely like every other file
// the game keeps, and read back into an atlas-ready image. A picture is written only as a
// regular file: a device, a named pipe, a socket, a directory or a symbolic link at its path
// is refused (engine/platform/OutputPath.h) and left as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Reading a picture the game made itself, whose size it knows: the header is read first, and
// anything but `width` x `height` pixels of 8-bit red, green, blue and alpha, not interlaced
// (what writePng makes), is refused before a decoder sees it. The memory a read takes is
// bounded by the picture's own size: the file is not read past maxPngBytes, and the decoder
// makes no more pixels than the header allows.
std::optional<Image> decodePngOfSize(std::string_view bytes, int width, int height, std::string* error = nullptr);
std::optional<Image> readPngOfSize(const std::string& path, int width, int height, std::string* error = nullptr);
// The longest file a `width` x `height` picture takes, however badly it compresses.
std::size_t maxPngBytes(int width, int height);

}  // namespace engine
