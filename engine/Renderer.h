// Drawing on an SDL renderer: textured triangles in canvas units, with texture caches for pictures and text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct Sprite;
class Assets;

struct Vertex {
    Vec2 position;  // canvas units, already in world space
    Color color;
    Vec2 uv;
};

class Renderer final {
public:
    // `renderer` is not owned; `pixelsPerUnit` maps canvas units to output pixels.
    Renderer(SDL_Renderer* renderer, Assets* assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return _sdl; }
    void SetPixelsPerUnit(float ppu) { _ppu = ppu; }
    float PixelsPerUnit() const { return _ppu; }

    void Clear(Color color);
    // An axis-aligned rectangle in canvas units with a uv rectangle (0..1): the fast path of the software
    // renderer (a blit instead of triangles). Texture may be null for flat colour.
    void DrawRect(SDL_Texture* texture, Rect canvas, Rect uv, Color color, bool opaqueTexture = false);
    // Triangles in canvas units; texture may be null for flat colour.
    void DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices);

    // A texture of the picture at about this pixel size (SVG) or its own (PNG); null when missing.
    struct TextureInfo {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no transparent pixel: drawn without blending when fully opaque
    };
    TextureInfo SpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight);
    // One line of white text (coloured by vertex colour) at a point size.
    TextureInfo TextTexture(const std::string& font, int pointSize, const std::string& text);

    // A nine-slice picture composed once at its pixel size (white, tinted when drawn): unrotated sliced
    // images are then one unscaled blit. `xs`/`ys` are the cell edges in pixels from the top left, `us`/`vs`
    // in uv.
    TextureInfo SlicedTexture(const Sprite& sprite, SDL_Texture* source, int width, int height,
                              const int xs[4], const int ys[4], const float us[4], const float vs[4]);

    // Drops cached textures not used for a while; call once per drawn frame.
    void EndFrame();
    std::size_t CachedTextureCount() const { return _sprites.size() + _texts.size(); }

private:
    struct Cached {
        TextureInfo info;
        std::uint64_t lastUsed = 0;
    };
    bool DrawInBands(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices);

    SDL_Renderer* _sdl;
    Assets* _assets;
    bool _software = false;
    float _ppu = 1;
    std::uint64_t _frame = 0;
    std::map<std::tuple<std::string, int, int>, Cached> _sprites;
    std::map<std::tuple<std::string, int, std::string>, Cached> _texts;
    std::map<std::string, Cached> _composites;
    std::vector<int> _indexScratch;
    std::unordered_map<SDL_Texture*, SDL_Rect> _opaqueCores;  // sprite textures with a large opaque middle
};

// What a drawable component sees: the renderer and the node's world transform and alpha.
class DrawList final {
public:
    explicit DrawList(Renderer& renderer) : _renderer(renderer) {}

    Renderer& GetRenderer() const { return _renderer; }
    float PixelsPerUnit() const { return _renderer.PixelsPerUnit(); }

    Affine world;     // node local units to canvas units
    float alpha = 1;  // product of the canvas groups above

    // Local-space quad with uv rectangle (0..1) and colour.
    void Quad(SDL_Texture* texture, Rect local, Rect uv, Color color, bool opaqueTexture = false);
    // Local-space triangles.
    void Triangles(SDL_Texture* texture, std::vector<Vertex> localVertices, const std::vector<int>& indices);

private:
    Renderer& _renderer;
};
