// How numbers are spelled in a level file. One fixed convention (decimal point, ASCII minus,
// no digit grouping) whatever the device's language, so a file always reads back as written
// and moves between phones unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Plain decimal digits, a minus before a negative value.
void appendInt32(std::string& out, std::int32_t value);
// At most 7 significant digits, no trailing zeros, no point for a whole value; exponent form
// ("1.234568E+07", "1E-05") only for magnitudes of 1e7 and above or below 1e-4.
void appendFloat32(std::string& out, float value);
std::string formatFloat32(float value);

// Accept what the writer produces, and also surrounding white space and a plus sign; a float
// may also carry digit grouping commas in its whole part. nullopt when the text is no number
// or does not fit.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<float> parseFloat32(std::string_view text);

}  // namespace game
