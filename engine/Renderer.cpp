// SDL renderer back end with texture caches.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"

namespace {
constexpr std::uint64_t CACHE_FRAMES = 180;  // a texture unused this long is freed
constexpr int MIN_OPAQUE_CORE = 64 * 64;     // smaller cores do not repay the extra blits

// SVG pictures are rasterised at sizes rounded up to a step, so small size changes reuse the texture.
int Quantise(int px) {
    px = std::clamp(px, 4, 4096);
    if (px > 512)
        return px;  // large pictures (backgrounds) hardly animate: their own size avoids a scaled copy
    const int step = px <= 128 ? 16 : px <= 512 ? 32 : 64;
    return (px + step - 1) / step * step;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

bool IsOpaque(SDL_Surface* s) {
    if (!s->format->Amask)
        return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &r, &g, &b, &a);
            if (a != 255) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return opaque;
}
// A rectangle of fully opaque pixels grown from the picture's middle (empty when the middle is not opaque):
// the part that blending leaves exactly as it is.
SDL_Rect OpaqueCore(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || s->w < 3 || s->h < 3)
        return {};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return {};
    const Uint32 mask = s->format->Amask;
    auto opaque = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        return (*reinterpret_cast<const Uint32*>(row + x * 4) & mask) == mask;
    };
    auto rowOpaque = [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y))
                return false;
        return true;
    };
    SDL_Rect core{};
    const int cx = s->w / 2, cy = s->h / 2;
    if (opaque(cx, cy)) {
        int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
        while (x0 > 0 && opaque(x0 - 1, cy))
            --x0;
        while (x1 + 1 < s->w && opaque(x1 + 1, cy))
            ++x1;
        while (y0 > 0 && rowOpaque(y0 - 1, x0, x1))
            --y0;
        while (y1 + 1 < s->h && rowOpaque(y1 + 1, x0, x1))
            ++y1;
        core = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    return core;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Assets* assets) : _sdl(renderer), _assets(assets) {
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    for (auto& [k, c] : _sprites)
        if (c.info.texture)
            SDL_DestroyTexture(c.info.texture);
    for (auto& [k, c] : _texts)
        if (c.info.texture)
            SDL_DestroyTexture(c.info.texture);
    for (auto& [k, c] : _composites)
        if (c.info.texture)
            SDL_DestroyTexture(c.info.texture);
}

void Renderer::Clear(Color c) {
    SDL_SetRenderDrawColor(_sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(_sdl);
}

void Renderer::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    if (vertices.empty())
        return;
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const auto& v : vertices)
        // Whole pixels: the software rasteriser leaves hairline gaps between triangles at fractional edges.
        out.push_back({{std::round(v.position.x * _ppu), std::round(v.position.y * _ppu)},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}});
    const int count = static_cast<int>(out.size()), indexCount = static_cast<int>(indices.size());
    if (!_software || !DrawInBands(texture, out, indices))
        SDL_RenderGeometry(_sdl, texture, out.data(), count, indices.data(), indexCount);
}

// The software rasteriser tests every pixel of each triangle's bounding box, so a long diagonal line costs
// its whole box. Drawn in horizontal bands, each clipped to the span the triangles cover in it, only a
// little more than the line itself is visited; the rasteriser's integer edge tests set the same pixels.
bool Renderer::DrawInBands(SDL_Texture* texture, const std::vector<SDL_Vertex>& v,
                           const std::vector<int>& idx) {
    constexpr int BAND = 16;
    if (idx.size() < 3 || idx.size() % 3 != 0 || SDL_RenderIsClipEnabled(_sdl))
        return false;
    float minY = v[0].position.y, maxY = minY, minX = v[0].position.x, maxX = minX;
    double area = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const int i = idx[t + k];
            if (i < 0 || i >= static_cast<int>(v.size()))
                return false;
        }
        const SDL_FPoint a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    for (const auto& p : v) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    const double box = static_cast<double>(maxX - minX) * static_cast<double>(maxY - minY);
    if (maxY - minY < 4 * BAND || area * 4 > box)
        return false;  // compact shapes: one pass is cheaper
    const int count = static_cast<int>(v.size()), indexCount = static_cast<int>(idx.size());
    for (int y0 = static_cast<int>(std::floor(minY)) - 1; y0 <= static_cast<int>(std::ceil(maxY)) + 1;
         y0 += BAND) {
        const float top = static_cast<float>(y0), bottom = static_cast<float>(y0 + BAND);
        float left = 1e9f, right = -1e9f;
        // The span of every triangle edge within the band: its ends inside the band and its crossings of the
        // band's lines.
        for (std::size_t t = 0; t < idx.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const SDL_FPoint a = v[idx[t + k]].position, b = v[idx[t + (k + 1) % 3]].position;
                auto take = [&](float x) { left = std::min(left, x), right = std::max(right, x); };
                if (a.y >= top && a.y <= bottom)
                    take(a.x);
                for (float line : {top, bottom})
                    if ((a.y - line) * (b.y - line) < 0)
                        take(a.x + (b.x - a.x) * (line - a.y) / (b.y - a.y));
            }
        if (left > right)
            continue;
        // Two pixels of margin on every side: the band rectangle, not the edges, limits what is drawn.
        const SDL_Rect clip{static_cast<int>(std::floor(left)) - 2, y0,
                            static_cast<int>(std::ceil(right)) - static_cast<int>(std::floor(left)) + 4,
                            BAND};
        SDL_RenderSetClipRect(_sdl, &clip);
        SDL_RenderGeometry(_sdl, texture, v.data(), count, idx.data(), indexCount);
    }
    SDL_RenderSetClipRect(_sdl, nullptr);
    return true;
}

void Renderer::DrawRect(SDL_Texture* texture, Rect r, Rect uv, Color c, bool opaqueTexture) {
    const float x0 = std::round(r.x * _ppu), y0 = std::round(r.y * _ppu);
    const float x1 = std::round((r.x + r.w) * _ppu), y1 = std::round((r.y + r.h) * _ppu);
    if (x1 <= x0 || y1 <= y0)
        return;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!texture) {
        SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_sdl, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        SDL_RenderFillRectF(_sdl, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(th))),
                       std::max(1, static_cast<int>(std::lround(uv.w * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(uv.h * static_cast<float>(th))))};
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
    const bool blend = !(opaqueTexture && c.a >= 0.999f);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const auto core = blend && ToByte(c.a) == 255 ? _opaqueCores.find(texture) : _opaqueCores.end();
    if (core != _opaqueCores.end() && src.x == 0 && src.y == 0 && src.w == tw && src.h == th &&
        static_cast<int>(dst.w) == tw && static_cast<int>(dst.h) == th) {
        // Unscaled and not faded: an opaque pixel blends to itself, so the opaque core is a plain copy and
        // only the rim around it is blended.
        const SDL_Rect k = core->second;
        const SDL_Rect rim[4] = {{0, 0, tw, k.y},
                                 {0, k.y + k.h, tw, th - k.y - k.h},
                                 {0, k.y, k.x, k.h},
                                 {k.x + k.w, k.y, tw - k.x - k.w, k.h}};
        auto copy = [&](const SDL_Rect& part) {
            if (part.w <= 0 || part.h <= 0)
                return;
            const SDL_FRect to{x0 + static_cast<float>(part.x), y0 + static_cast<float>(part.y),
                               static_cast<float>(part.w), static_cast<float>(part.h)};
            SDL_RenderCopyF(_sdl, texture, &part, &to);
        };
        for (const auto& part : rim)
            copy(part);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        copy(k);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_RenderCopyF(_sdl, texture, &src, &dst);
}

Renderer::TextureInfo Renderer::SpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight) {
    int w = sprite.width, h = sprite.height;
    if (sprite.isSvg) {
        w = Quantise(pixelWidth);
        h = Quantise(pixelHeight);
    }
    auto key = std::make_tuple(sprite.name, w, h);
    auto it = _sprites.find(key);
    if (it == _sprites.end()) {
        TextureInfo info;
        SDL_Surface* surface = sprite.isSvg && _assets ? _assets->Rasterise(sprite, w, h) : nullptr;
        SDL_Surface* source = surface ? surface : sprite.natural;
        if (source) {
            info.opaque = source->format->BytesPerPixel == 4 && IsOpaque(source);
            // An opaque picture in the output's own layout is copied row by row instead of converted pixel
            // by pixel every frame; reordering the channels of an opaque picture loses nothing.
            info.width = source->w;
            info.height = source->h;
            SDL_Surface* converted = nullptr;
            if (info.opaque && _software && source->format->format != SDL_PIXELFORMAT_ARGB8888)
                converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
            if (converted && surface) {  // the rasterised copy is no longer needed: keep the peak down
                SDL_FreeSurface(surface);
                surface = nullptr;
                source = converted;
            }
            info.texture = SDL_CreateTextureFromSurface(_sdl, converted ? converted : source);
            if (converted)
                SDL_FreeSurface(converted);
            if (info.texture) {
                SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
                if (_software && !info.opaque) {
                    const SDL_Rect core = OpaqueCore(source);
                    if (core.w * core.h >= MIN_OPAQUE_CORE)
                        _opaqueCores[info.texture] = core;
                }
            }
        }
        if (surface)
            SDL_FreeSurface(surface);
        it = _sprites.emplace(key, Cached{info, _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.info;
}

Renderer::TextureInfo Renderer::TextTexture(const std::string& font, int pointSize, const std::string& text) {
    auto key = std::make_tuple(font, pointSize, text);
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        TextureInfo info;
        TTF_Font* f = _assets ? _assets->GetFont(font, pointSize) : nullptr;
        if (f && !text.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                info.texture = SDL_CreateTextureFromSurface(_sdl, s);
                info.width = s->w;
                info.height = s->h;
                if (info.texture) {
                    SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
                }
                SDL_FreeSurface(s);
            }
        }
        it = _texts.emplace(key, Cached{info, _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.info;
}

Renderer::TextureInfo Renderer::SlicedTexture(const Sprite& sprite, SDL_Texture* source, int width,
                                              int height, const int xs[4], const int ys[4], const float us[4],
                                              const float vs[4]) {
    std::string key = sprite.name;
    for (int i = 0; i < 4; ++i) {
        key += ':';
        key += std::to_string(xs[i]);
        key += ',';
        key += std::to_string(ys[i]);
        key += ',';
        key += std::to_string(us[i]);
        key += ',';
        key += std::to_string(vs[i]);
    }
    auto it = _composites.find(key);
    if (it == _composites.end()) {
        TextureInfo info;
        info.texture = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         std::max(1, width), std::max(1, height));
        if (info.texture) {
            info.width = width;
            info.height = height;
            SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
            SDL_SetRenderTarget(_sdl, info.texture);
            SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
            SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
            SDL_RenderClear(_sdl);
            int tw = 0, th = 0;
            SDL_QueryTexture(source, nullptr, nullptr, &tw, &th);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);  // copy the picture's own alpha
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    const SDL_Rect dst{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
                    // A middle of no width (borders meeting) stretches the one column of pixels between them.
                    const int sx = std::clamp(static_cast<int>(std::lround(us[col] * static_cast<float>(tw))),
                                              0, tw - 1);
                    const int sy = std::clamp(static_cast<int>(std::lround(vs[row] * static_cast<float>(th))),
                                              0, th - 1);
                    const int ex = static_cast<int>(std::lround(us[col + 1] * static_cast<float>(tw)));
                    const int ey = static_cast<int>(std::lround(vs[row + 1] * static_cast<float>(th)));
                    const SDL_Rect src{sx, sy, std::max(1, std::min(ex, tw) - sx),
                                       std::max(1, std::min(ey, th) - sy)};
                    if (dst.w > 0 && dst.h > 0)
                        SDL_RenderCopy(_sdl, source, &src, &dst);
                }
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
            if (_software)
                if (SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
                        0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888)) {
                    if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                             pixels->pitch) == 0) {
                        const SDL_Rect core = OpaqueCore(pixels);
                        if (core.w * core.h >= MIN_OPAQUE_CORE)
                            _opaqueCores[info.texture] = core;
                    }
                    SDL_FreeSurface(pixels);
                }
            SDL_SetRenderTarget(_sdl, previous);
            SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
        }
        it = _composites.emplace(key, Cached{info, _frame}).first;
    }
    it->second.lastUsed = _frame;
    return it->second.info;
}

void Renderer::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0)
        return;
    auto purge = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (_frame - it->second.lastUsed > CACHE_FRAMES) {
                if (it->second.info.texture) {
                    _opaqueCores.erase(it->second.info.texture);
                    SDL_DestroyTexture(it->second.info.texture);
                }
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    purge(_sprites);
    purge(_texts);
    purge(_composites);
}

void DrawList::Quad(SDL_Texture* texture, Rect r, Rect uv, Color color, bool opaqueTexture) {
    color.a *= alpha;
    if (color.a <= 0.001f)
        return;
    if (world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0) {
        // Unrotated: a blit is many times faster than triangles in the software renderer.
        const Vec2 p0 = world.Apply({r.x, r.y}), p1 = world.Apply({r.x + r.w, r.y + r.h});
        _renderer.DrawRect(texture, {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, uv, color, opaqueTexture);
        return;
    }
    std::vector<Vertex> v{
        {world.Apply({r.x, r.y}), color, {uv.x, uv.y}},
        {world.Apply({r.x + r.w, r.y}), color, {uv.x + uv.w, uv.y}},
        {world.Apply({r.x + r.w, r.y + r.h}), color, {uv.x + uv.w, uv.y + uv.h}},
        {world.Apply({r.x, r.y + r.h}), color, {uv.x, uv.y + uv.h}},
    };
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    _renderer.DrawTriangles(texture, v, indices);
}

void DrawList::Triangles(SDL_Texture* texture, std::vector<Vertex> vertices,
                         const std::vector<int>& indices) {
    for (auto& v : vertices) {
        v.position = world.Apply(v.position);
        v.color.a *= alpha;
    }
    _renderer.DrawTriangles(texture, vertices, indices);
}
