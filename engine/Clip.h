// Cutting what is drawn to an axis-aligned rectangle of the canvas: quads with their texture coordinates,
// and triangles with their colours and texture coordinates interpolated along the cut.
#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace Clip {
// The part of `r` inside `clip` and the matching part of `uv`; none when nothing is left.
std::optional<std::pair<Rect, Rect>> Quad(const Rect& r, const Rect& uv, const Rect& clip);
// The triangles (`indices` into `vertices`) cut to `clip`, as a new list of vertices and indices.
void Triangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const Rect& clip,
               std::vector<Vertex>& outVertices, std::vector<int>& outIndices);
// The intersection of two rectangles (empty, not negative, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);
}  // namespace Clip
