// The level text travels compressed (zlib's deflate): a full world's text of about 3 MB is a
// few hundred kilobytes on the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

std::vector<std::uint8_t> deflateText(std::string_view text);
// The text of `compressed` when it inflates to exactly `length` bytes and `length` is at
// most `maxLength`; nullopt for anything else (a damaged stream, a longer or shorter text),
// and never more than `length` bytes are made.
std::optional<std::string> inflateText(std::span<const std::uint8_t> compressed, std::size_t length,
                                       std::size_t maxLength);

}  // namespace net
