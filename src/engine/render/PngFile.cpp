/*
 * Moves pictures between memory and PNG files. Writing encodes the whole picture first and touches
 * the path only once the bytes exist; an Image goes through the threaded encoder, an SDL surface
 * through SDL_image. Reading has two ways in: readPng takes a picture of any size, while
 * readPngOfSize and decodePngOfSize check size, format and chunks before decoding. Both end in
 * imageOf, which turns the decoded surface into RGBA bytes. Failures leave their reason in `error`
 * when the caller passed one.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/OutputPath.h"
#include "engine/render/PngChunks.h"
#include "engine/render/PngEncode.h"

namespace engine {

namespace {

void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// An SDL stream that appends whatever is written to a string.
SDL_RWops* stringWriter(std::string& out) {
    // The stream keeps only a pointer to `out`, so the string must outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // The encoder only ever asks where it is.
        if (offset != 0 || whence != RW_SEEK_CUR) return SDL_SetError("this stream only appends");
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Returning the full `count` tells SDL that everything was written; fewer would count as an
    // error.
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string stays with the caller.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

std::optional<std::string> encodeSurface(SDL_Surface* surface, std::string* error) {
    std::string bytes;
    SDL_RWops* rw = stringWriter(bytes);
    // The 1 has SDL_image close the stream when it is done, so it is not closed here.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        setError(error, std::string("cannot encode the picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

bool writeBytes(const std::string& path, const std::optional<std::string>& bytes, std::string* error) {
    // Encoding failed and has already set `error`, which is left as it is. The path is not
    // touched, so a file already there survives.
    if (!bytes) return false;
    if (const std::string refusal = outputRefusal(path); !refusal.empty()) {
        setError(error, "cannot write " + path + ": " + refusal);
        return false;
    }
    const WriteResult w = Files::writeWhole(path, *bytes);
    if (!w) setError(error, w.error);
    return w.ok;
}

}  // namespace

std::optional<std::string> encodePng(const Image& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        setError(error, "the picture is empty");
        return std::nullopt;
    }
    std::string bytes = encodeRgbaPng(image.pixels.data(), image.width, image.height);
    // An empty string is how encodeRgbaPng reports failure; a real PNG has at least its signature.
    if (bytes.empty()) {
        setError(error, "cannot encode the picture");
        return std::nullopt;
    }
    return bytes;
}

bool writePng(const std::string& path, const Image& image, std::string* error) {
    return writeBytes(path, encodePng(image, error), error);
}

bool writePng(const std::string& path, SDL_Surface* surface, std::string* error) {
    return writeBytes(path, encodeSurface(surface, error), error);
}

namespace {

// The pixels of a decoded surface, as RGBA bytes in memory.
std::optional<Image> imageOf(SDL_Surface* loaded, const std::string& what, std::string* error) {
    // RGBA32 names the order of bytes in memory, not of bits in a number, so R comes first on any
    // machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // This function owns `loaded` and frees it whether or not the conversion worked; callers must
    // not use it afterwards.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, what + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width times 4, while the
    // image's rows follow each other without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.at(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

std::size_t maxPngBytes(int width, int height) {
    // Rows stored uncompressed (a filter byte and four bytes a pixel), deflate's five bytes a
    // stored block, a chunk header every few kilobytes, and room for a few small text chunks.
    const std::size_t raw = static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width));
    return raw + raw / 64 + 64 * 1024;
}

std::optional<Image> decodePngOfSize(std::string_view bytes, int width, int height, std::string* error) {
    // The checks run from cheap to costly: the header fields, then the total length, then a
    // checksum over every chunk, and the decoder last.
    const std::optional<PngHeader> h = readPngHeader(bytes);
    if (!h) {
        setError(error, "not a PNG picture (no sound header)");
        return std::nullopt;
    }
    if (h->width != static_cast<std::uint32_t>(width) || h->height != static_cast<std::uint32_t>(height)) {
        setError(error, "a picture of " + std::to_string(h->width) + " x " + std::to_string(h->height) +
                            " pixels, not " + std::to_string(width) + " x " + std::to_string(height));
        return std::nullopt;
    }
    if (h->bitDepth != 8 || h->colourType != 6 || h->interlace != 0) {
        setError(error, "a picture in another pixel format than 8-bit RGBA");
        return std::nullopt;
    }
    if (bytes.size() > maxPngBytes(width, height)) {
        setError(error, std::to_string(bytes.size()) + " bytes, more than such a picture takes");
        return std::nullopt;
    }
    // This first pass accepts chunks of any type, so that a damaged file and a file with unwanted
    // chunks get different messages.
    if (!pngChunksWhole(bytes)) {
        setError(error, "not a whole PNG picture (a chunk cut short or failing its checksum)");
        return std::nullopt;
    }
    // What writePng makes holds the pixels, the header, the end and plain text, nothing more.
    if (!pngChunksWhole(bytes, {"IHDR", "IDAT", "IEND", "tEXt"})) {
        setError(error, "a picture with parts the game does not write (a palette, compressed text, a profile)");
        return std::nullopt;
    }
    // SDL reads straight from `bytes` without copying, so the view must stay valid until the
    // decoder returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        setError(error, std::string("cannot read the picture: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) {
        setError(error, std::string("not a PNG picture: ") + IMG_GetError());
        return std::nullopt;
    }
    // Checked on the decoded surface as well, so that a caller who gets an image can rely on it
    // being exactly `width` x `height`.
    if (loaded->w != width || loaded->h != height) {
        SDL_FreeSurface(loaded);
        setError(error, "the picture decodes to another size than its header says");
        return std::nullopt;
    }
    return imageOf(loaded, "the picture", error);
}

std::optional<Image> readPngOfSize(const std::string& path, int width, int height, std::string* error) {
    // The limit comes from the expected size, so an overlong file is not read in full. A missing
    // file is told apart first, to get its own message.
    const ReadResult read = Files::readBytes(path, maxPngBytes(width, height));
    if (read.missing) {
        setError(error, path + " does not exist");
        return std::nullopt;
    }
    if (!read.ok) {
        setError(error, read.error);
        return std::nullopt;
    }
    std::string why;
    std::optional<Image> image = decodePngOfSize(read.text, width, height, &why);
    // The reasons from decodePngOfSize are worded to follow "is", as in "map.png is not a PNG
    // picture (no sound header)".
    if (!image) setError(error, path + " is " + why);
    return image;
}

std::optional<Image> readPng(const std::string& path, std::string* error) {
    // A pipe or a device where a picture should be would block the reader.
    std::error_code ec;
    // The error_code overloads report failure by returning false instead of throwing, so a path
    // that cannot be examined ends up in this branch too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        setError(error, path + (std::filesystem::exists(path, ec) ? " is not a regular file" : " does not exist"));
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        setError(error, "cannot open " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) {
        setError(error, path + " is not a PNG picture: " + IMG_GetError());
        return std::nullopt;
    }
    // Hands `loaded` over to be freed; the path becomes the start of any error message.
    return imageOf(loaded, path, error);
}

}  // namespace engine
