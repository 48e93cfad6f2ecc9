// Small 2D maths of the engine: vectors, colours and affine transforms in canvas units (y grows downwards).
#pragma once

#include <cmath>
#include <cstdint>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Linear colour with components 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Only r, g and b are divided by 255; alpha is already 0 to 1.
    static constexpr Color Rgb255(int r, int g, int b, float a = 1) {
        return {r / 255.f, g / 255.f, b / 255.f, a};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

namespace Colors {
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
// White with zero alpha, so blending from here to WHITE changes only the alpha and does not pass
// through grey.
inline constexpr Color CLEAR{1, 1, 1, 0};
}  // namespace Colors

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    // The defaults form the identity, which leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then clockwise rotation in degrees, then scale (applied to the point first).
    static Affine Make(Vec2 position, float rotationDeg, Vec2 scale) {
        // Because y grows downwards, a positive angle turns clockwise on screen: 90 degrees takes
        // (1, 0) to (0, 1), which is below the origin.
        const float r = rotationDeg * 3.14159265358979f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The product applies o first and this second, so a parent matrix stands on the left of its
    // child's. Swapping the operands gives a different transform.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty: for offsets and directions, which must not shift with the origin.
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A scale of zero on either axis has no inverse. The all-zero result avoids the division
        // and sends points and vectors to (0, 0).
        if (std::fabs(det) < 1e-12f)
            return {0, 0, 0, 0, 0, 0};
        const float id = 1.f / det;
        // The translation is the negated original one taken through the inverted 2x2 part. With
        // scale 2 and tx 10, det is 4 and id 0.25, so the inverse has a = 0.5 and tx = -5: 16 goes
        // back to 3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    // Length of a unit x vector after the transform: the uniform scale for text sizes.
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    // A length, so a mirrored axis still gives a positive scale.
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

// Distances in from the four edges (a notch, a gesture bar).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};
