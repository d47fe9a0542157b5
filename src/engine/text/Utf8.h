// UTF-8 helpers for text the player types: strict validation (no overlong forms, no
// surrogates, nothing above U+10FFFF), decoding to code points and encoding back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool isValidUtf8(std::string_view text);
// The code points of valid UTF-8; none when the text is not valid.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(const std::vector<char32_t>& cps);
// Keeps the valid sequences of `text` and drops every byte that is not part of one.
std::string dropInvalidUtf8(std::string_view text);

}  // namespace engine
