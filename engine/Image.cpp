// Image drawing: simple, nine-slice and filled pictures as textured triangles.
#include "engine/Image.h"

#include <SDL_rect.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/ThemedColor.h"

// Draws one image element into the rectangle the draw list gives it. Draw first fits the rectangle
// to the picture's shape if asked, then splits: sliced pictures become nine cells, linear fills
// one quad showing part of the picture, and radial fills a fan of triangles around the centre.
// Cloning relies on CopyFrom for the settings; a field left out of it would keep its default in
// the copy.
void Image::CopyFrom(const Image& o) {
    sprite = o.sprite;
    color = o.color;
    type = o.type;
    fillMethod = o.fillMethod;
    fillOrigin = o.fillOrigin;
    fillClockwise = o.fillClockwise;
    fillAmount = o.fillAmount;
    raycastTarget = o.raycastTarget;
    preserveAspect = o.preserveAspect;
    std::copy(std::begin(o.border), std::end(o.border), border);
    pixelsPerUnitMultiplier = o.pixelsPerUnitMultiplier;
    upcomingSprite = o.upcomingSprite;
    enabled = o.enabled;
}

// One picture pixel counts as one canvas unit. No asset store or an unknown name gives zero, which
// SetNativeSize takes as a sign to leave the node's size alone.
Vec2 Image::NativeSize() const {
    const Sprite* s = Assets::Instance ? Assets::Instance->GetSprite(sprite) : nullptr;
    return s ? Vec2{static_cast<float>(s->width), static_cast<float>(s->height)} : Vec2{};
}

void Image::SetNativeSize() {
    const Vec2 size = NativeSize();
    if (size.x > 0)
        GetNode().rect.sizeDelta = size;
}

namespace {
constexpr float PI = 3.14159265358979f;

// Point on the rectangle's outline in the direction `angle` (radians, clockwise from up) from the centre.
Vec2 OutlinePoint(Rect r, float angle) {
    const Vec2 c = r.Center();
    const float dx = std::sin(angle), dy = -std::cos(angle);
    // How far the ray can go before it meets a vertical side (sx) or a horizontal one (sy); the
    // nearer one is on the outline. In a 100 x 50 rect at 45 degrees these are about 70.7 and
    // 35.4, so the point is 25 right of and 25 above the centre, on the top edge. A ray parallel
    // to a side gets 1e9 in place of a division by zero.
    const float sx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f;
    const float sy = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f;
    const float s = std::min(sx, sy);
    return {c.x + dx * s, c.y + dy * s};
}
}  // namespace

void Image::Draw(DrawList& list) const {
    const Color tint = ThemedColor::ForImage(sprite, color);
    Rect r = list.rect;
    if (r.w <= 0 || r.h <= 0)
        return;
    const Sprite* s = Assets::Instance ? Assets::Instance->GetSprite(sprite) : nullptr;
    const float ppu = list.PixelsPerUnit() * std::max(list.world.ScaleX(), list.world.ScaleY());

    if (preserveAspect && s && s->width > 0 && s->height > 0) {
        const float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
        // The rect is shrunk on the side that has too much and stays centred: a 200 x 100 picture
        // in a 100 x 100 rect becomes 100 x 50, placed 25 lower.
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r = {r.x + (r.w - w) / 2, r.y, w, r.h};
        } else {
            const float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
    }

    if (type == ImageType::SLICED && s) {
        // Rasterise at twice the natural size so the corners stay crisp; slices scale the middle only.
        const float k = 2;
        auto tex = list.GetRenderer().SpriteTexture(*s, static_cast<int>(s->width * k),
                                                    static_cast<int>(s->height * k), true);
        if (!tex.texture)
            return;
        const float unit = 1.f / std::max(0.01f, pixelsPerUnitMultiplier);
        float l = border[0] * unit, t = border[1] * unit, rr = border[2] * unit, b = border[3] * unit;
        // Borders shrink together when the rect is smaller than them.
        const float fx = (l + rr) > r.w ? r.w / (l + rr) : 1.f;
        const float fy = (t + b) > r.h ? r.h / (t + b) : 1.f;
        // Borders of 30 and 30 in a rect 40 wide are scaled by 40/60 to 20 each, which leaves a
        // middle of no width.
        l *= fx, rr *= fx, t *= fy, b *= fy;
        const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
        const float ys[4] = {r.y, r.y + t, r.y + r.h - b, r.y + r.h};
        // Texture cuts use the full borders even when the drawn ones shrank, so a whole corner is
        // squeezed and not cropped.
        const float us[4] = {0, border[0] / s->width, 1 - border[2] / s->width, 1};
        const float vs[4] = {0, border[1] / s->height, 1 - border[3] / s->height, 1};
        const Affine& m = list.world;
        // Under a mask the cells go through the draw list's quads, which are cut to it.
        if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && !list.clip) {
            // Unrotated: nine blits at whole output pixels.
            const float ppu = list.PixelsPerUnit();
            // The world transform has the scale in it already, so these corners need the plain
            // pixels per unit and not the scaled value from the top of Draw.
            const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.w, r.y + r.h});
            const int px0 = static_cast<int>(std::lround(p0.x * ppu)),
                      py0 = static_cast<int>(std::lround(p0.y * ppu));
            const int pw = static_cast<int>(std::lround(p1.x * ppu)) - px0;
            const int ph = static_cast<int>(std::lround(p1.y * ppu)) - py0;
            if (pw <= 0 || ph <= 0)
                return;
            int pxs[4], pys[4];
            // Each cut is rounded once and shared by the cells on both sides of it, so rounding
            // leaves no gap or overlap between them. The positions are relative to px0 and py0 and
            // held inside the whole image.
            for (int i = 0; i < 4; ++i) {
                pxs[i] =
                    std::clamp(static_cast<int>(std::lround((m.Apply({xs[i], 0}).x) * ppu)) - px0, 0, pw);
                pys[i] =
                    std::clamp(static_cast<int>(std::lround((m.Apply({0, ys[i]}).y) * ppu)) - py0, 0, ph);
            }
            Color c = tint;
            c.a *= list.alpha;
            if (c.a <= 0.001f)
                return;
            const int tw = tex.width, th = tex.height;
            SDL_Rect src[9], dst[9];
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    // A middle of no width (borders meeting) stretches the one column of pixels between them.
                    const int sx = std::clamp(static_cast<int>(std::lround(us[col] * static_cast<float>(tw))),
                                              0, tw - 1);
                    const int sy = std::clamp(static_cast<int>(std::lround(vs[row] * static_cast<float>(th))),
                                              0, th - 1);
                    const int ex = static_cast<int>(std::lround(us[col + 1] * static_cast<float>(tw)));
                    const int ey = static_cast<int>(std::lround(vs[row + 1] * static_cast<float>(th)));
                    src[row * 3 + col] = {sx, sy, std::max(1, std::min(ex, tw) - sx),
                                          std::max(1, std::min(ey, th) - sy)};
                    dst[row * 3 + col] = {px0 + pxs[col], py0 + pys[row], pxs[col + 1] - pxs[col],
                                          pys[row + 1] - pys[row]};
                }
            Renderer& renderer = list.GetRenderer();
            // Batched, the composed ones lie on a shared page, so tiles of every rounding join one run.
            if (pw * ph <= Renderer::MAX_COMPOSED_PIXELS) {
                SDL_Rect at[9];
                for (int i = 0; i < 9; ++i)
                    at[i] = {dst[i].x - px0, dst[i].y - py0, dst[i].w, dst[i].h};
                const auto composed = renderer.SlicedTexture(s->name, tex.texture, pw, ph, src, at);
                if (composed.texture) {
                    renderer.DrawRect(composed.texture,
                                      {static_cast<float>(px0) / ppu, static_cast<float>(py0) / ppu,
                                       static_cast<float>(pw) / ppu, static_cast<float>(ph) / ppu},
                                      composed.uv, c);
                    return;
                }
            }
            // Large ones straight from the picture: no screen-sized copy is kept for each size drawn.
            renderer.DrawCells(tex.texture, src, dst, 9, c);
            return;
        }
        // Nine quads for rotated images.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                if (cell.w <= 0.01f || cell.h <= 0.01f)
                    continue;
                list.Quad(tex.texture, cell, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]},
                          tint);
            }
        return;
    }

    Renderer::TextureInfo tex;
    // A radial fill samples the picture anywhere in its square: it is drawn from the whole picture.
    const bool radial = type == ImageType::FILLED && fillMethod == FillMethod::RADIAL_360;
    // Without a picture the texture stays null. A sliced image without one also ends up here and
    // is drawn like a simple one.
    if (s) {
        const int pw = static_cast<int>(std::ceil(r.w * ppu)), ph = static_cast<int>(std::ceil(r.h * ppu));
        // Prepared with the size and options of the current picture, so that it matches when it
        // takes over. Assets::Instance cannot be null here, as `s` came from it.
        if (!upcomingSprite.empty())
            if (const Sprite* next = Assets::Instance->GetSprite(upcomingSprite))
                list.GetRenderer().Prefetch(*next, pw, ph, false, !radial);
        tex = list.GetRenderer().SpriteTexture(*s, pw, ph, false, !radial);
        if (!tex.texture)
            return;
    }
    SDL_Texture* texture = tex.texture;
    // The part `uv` (fractions of the picture) of the picture over `r`, of which the texture holds
    // `tex.area`.
    auto quad = [&](Rect at, Rect uv) {
        const Rect a = tex.area;
        // Only the overlap of the wanted part and the held area can be drawn. With the left half
        // wanted over 50 units and an area from 0.25 to 0.75 across, the overlap is 0.25 to 0.5:
        // it covers the right 25 units and uses the left half of the texture.
        const float u0 = std::max(uv.x, a.x), u1 = std::min(uv.x + uv.w, a.x + a.w);
        const float v0 = std::max(uv.y, a.y), v1 = std::min(uv.y + uv.h, a.y + a.h);
        if (u1 <= u0 || v1 <= v0)
            return;
        const Rect part{at.x + (u0 - uv.x) / uv.w * at.w, at.y + (v0 - uv.y) / uv.h * at.h,
                        (u1 - u0) / uv.w * at.w, (v1 - v0) / uv.h * at.h};
        list.Quad(texture, part, {(u0 - a.x) / a.w, (v0 - a.y) / a.h, (u1 - u0) / a.w, (v1 - v0) / a.h}, tint,
                  tex.opaque);
    };

    if (type != ImageType::FILLED || fillAmount >= 1) {
        quad(r, {0, 0, 1, 1});
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0)
        return;
    // A fill uncovers the picture and does not squeeze it, because rect and texture part shrink
    // together: at 0.25 from the right, a 200-unit image shows its last 50 units with the last
    // quarter of the picture.
    if (fillMethod == FillMethod::HORIZONTAL) {
        const float w = r.w * amount;
        if (fillOrigin == 0)
            quad({r.x, r.y, w, r.h}, {0, 0, amount, 1});
        else
            quad({r.x + r.w - w, r.y, w, r.h}, {1 - amount, 0, amount, 1});
        return;
    }
    if (fillMethod == FillMethod::VERTICAL) {
        const float h = r.h * amount;
        if (fillOrigin == 0)  // from the bottom
            quad({r.x, r.y + r.h - h, r.w, h}, {0, 1 - amount, 1, amount});
        else
            quad({r.x, r.y, r.w, h}, {0, 0, 1, amount});
        return;
    }
    // Radial: a fan from the centre, sampled finely enough to follow the corners.
    const float start = static_cast<float>(fillOrigin % 4) * PI / 2;
    const float sweep = amount * 2 * PI * (fillClockwise ? 1.f : -1.f);
    // About one step for each 3.75 degrees: half a turn takes 48. Tiny amounts still get 4.
    const int steps = std::max(4, static_cast<int>(amount * 96));
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.w, (p.y - r.y) / r.h}; };
    const Vec2 c = r.Center();
    v.push_back({c, tint, uvOf(c)});
    for (int i = 0; i <= steps; ++i) {
        const Vec2 p = OutlinePoint(r, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        v.push_back({p, tint, uvOf(p)});
        // Vertex 0 is the centre and outline point i sits at index i + 1, so each new point closes
        // a triangle with the one before it; the first has none before it.
        if (i > 0)
            idx.insert(idx.end(), {0, i, i + 1});
    }
    list.Triangles(texture, std::move(v), idx);
}
