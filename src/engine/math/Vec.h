// Small value types shared by every engine module: vectors, colours and rectangles.
#pragma once

#include <cmath>

namespace engine {

// Passed and returned by value throughout. Equality compares the components exactly, with no
// tolerance, and a vector holding NaN is not equal even to itself.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when only comparing distances; the other side must be squared too.
    // For (3, 4) this is 25, where length() is 5.
    float sqrLength() const { return x * x + y * y; }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    // Drops z, giving the position on the tile plane.
    Vec2 xy() const { return {x, y}; }
};

// Colour components run from 0 to 1.
struct Color {
    // A default colour is opaque white.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(Color a, Color b) = default;
};

// An axis-aligned rectangle: (x, y) is the lower-left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // The left and lower edges are inside, the right and upper ones outside, so neighbours do not
    // both claim a shared edge. A 2 x 2 rectangle at (0, 0) holds (0, 0) but not (2, 1), and one
    // of zero width holds nothing.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    friend bool operator==(Rect a, Rect b) = default;
};

// One NaN or infinite component is enough to give false.
inline bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine
