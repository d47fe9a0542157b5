// The builder's tools are chosen as brushes are, through the palette's brush buttons and focus
// keeper, so one of them or one brush is in a player's hand at a time. Their codes follow the
// brush size codes; a painter paints nothing with them, and the player's tools act instead.
#pragma once

namespace game::brush {

constexpr int line = 5;
constexpr int rectangle = 6;
constexpr int filledRectangle = 7;
constexpr int pick = 8;
constexpr int select = 9;
constexpr int paste = 10;

constexpr bool isTool(int code) { return code >= line && code <= paste; }

}  // namespace game::brush
