// Quad and triangle clipping against a rectangle (Sutherland-Hodgman, one edge at a time).
#include "engine/Clip.h"

#include <algorithm>
#include <array>

namespace {
// Cuts textured, coloured shapes to an axis-aligned rectangle. Quad handles upright rectangles by
// scaling their texture area, while Triangles passes each triangle through CutBy once per side and
// fans what is left. Points made on a cut get position, colour and texture coordinates blended by
// this function with one shared factor.
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        Color::Lerp(a.color, b.color, t),
        {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t}};
}

// Keeps the part of the polygon where `inside` (a signed distance, >= 0 inside) holds.
template <class Distance>
std::vector<Vertex> CutBy(const std::vector<Vertex>& polygon, Distance distance) {
    // The modulo closes the outline, so the last edge runs back to the first point. An empty
    // polygon yields an empty one, which lets the cuts be chained unchecked.
    std::vector<Vertex> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        const float da = distance(a.position), db = distance(b.position);
        if (da >= 0)
            out.push_back(a);
        // The ends lie on different sides, so da - db is not zero. Distances 3 and -1 give t = 3 /
        // 4, three quarters of the way to b.
        if ((da >= 0) != (db >= 0))
            out.push_back(Lerp(a, b, da / (da - db)));
    }
    return out;
}
}  // namespace

namespace Clip {
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet get size 0 instead of a negative one: spans 0..10 and 20..25
    // give 10 - 20, raised to 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::optional<std::pair<Rect, Rect>> Quad(const Rect& r, const Rect& uv, const Rect& clip) {
    // Also keeps the divisions by r.w and r.h below from dividing by zero.
    if (r.w <= 0 || r.h <= 0)
        return std::nullopt;
    const Rect cut = Intersect(r, clip);
    if (cut.w <= 0 || cut.h <= 0)
        return std::nullopt;
    // A quad 100 wide at x 0, cut to 25..75, keeps the texture from a quarter of its width on,
    // over half of it.
    const Rect part{uv.x + (cut.x - r.x) / r.w * uv.w, uv.y + (cut.y - r.y) / r.h * uv.h, cut.w / r.w * uv.w,
                    cut.h / r.h * uv.h};
    return std::pair{cut, part};
}

void Triangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const Rect& clip,
               std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    const float x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
    // Leftover indices that do not make a full triple are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::vector<Vertex> polygon{vertices[static_cast<std::size_t>(indices[i])],
                                    vertices[static_cast<std::size_t>(indices[i + 1])],
                                    vertices[static_cast<std::size_t>(indices[i + 2])]};
        polygon = CutBy(polygon, [x0](Vec2 p) { return p.x - x0; });
        polygon = CutBy(polygon, [x1](Vec2 p) { return x1 - p.x; });
        polygon = CutBy(polygon, [y0](Vec2 p) { return p.y - y0; });
        polygon = CutBy(polygon, [y1](Vec2 p) { return y1 - p.y; });
        if (polygon.size() < 3)
            continue;
        // Output is appended, so indices start after the vertices already there. With 10 present,
        // a five-point polygon gives 10 11 12, 10 12 13 and 10 13 14; the fan works because a cut
        // triangle stays convex.
        const int first = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), polygon.begin(), polygon.end());
        for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
            outIndices.push_back(first);
            outIndices.push_back(first + k);
            outIndices.push_back(first + k + 1);
        }
    }
}
}  // namespace Clip
