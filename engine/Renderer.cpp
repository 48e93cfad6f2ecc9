// SDL renderer back end with texture caches.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"

namespace {
constexpr std::uint64_t CACHE_FRAMES = 180;  // a texture unused this long is freed

// SVG pictures are rasterised at sizes rounded up to a step, so small size changes reuse the texture.
int Quantise(int px) {
    px = std::clamp(px, 4, 4096);
    const int step = px <= 128 ? 16 : px <= 512 ? 32 : 64;
    return (px + step - 1) / step * step;
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Assets* assets) : _sdl(renderer), _assets(assets) {}

Renderer::~Renderer() {
    for (auto& [k, c] : _sprites)
        if (c.info.texture)
            SDL_DestroyTexture(c.info.texture);
    for (auto& [k, c] : _texts)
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
    SDL_RenderGeometry(_sdl, texture, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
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
            info.texture = SDL_CreateTextureFromSurface(_sdl, source);
            info.width = source->w;
            info.height = source->h;
            if (info.texture) {
                SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(info.texture, SDL_ScaleModeLinear);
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

void Renderer::EndFrame() {
    ++_frame;
    if (_frame % 60 != 0)
        return;
    auto purge = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (_frame - it->second.lastUsed > CACHE_FRAMES) {
                if (it->second.info.texture)
                    SDL_DestroyTexture(it->second.info.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    purge(_sprites);
    purge(_texts);
}

void DrawList::Quad(SDL_Texture* texture, Rect r, Rect uv, Color color) {
    color.a *= alpha;
    if (color.a <= 0.001f)
        return;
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
