// Input a player or a script gave, as an error line shows it back: at most `echoLimit`
// characters of it (a note of its full length after the cut), and every control character
// written as an escape, so an echo is always one readable line of bounded length. A NUL byte
// shows as \0 and cannot end a message early; a line break shows as \n and cannot split one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Characters (UTF-8 code points) of an input shown in an error line.
inline constexpr std::size_t echoLimit = 300;

std::string echoed(std::string_view input);

}  // namespace engine
